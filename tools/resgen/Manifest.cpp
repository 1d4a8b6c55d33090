/*
 * Builds the list of asset files the game needs, as relative paths each tagged with a kind such as
 * image, armature or sound. Short lists of name pieces (glyph suffixes, ground kinds, map endings)
 * are joined with prefixes in loops, so a family of files follows from one list. Armatures are
 * described first as bones, parts and movements, and the manifest then derives a JSON path and the
 * part image paths from each description. Every list is a function-local static, built on first
 * call and handed out by const reference, so there is no set-up call to make. Code that draws the
 * art loops over the same lists, as addGlyphs does with glyphSymbols, which keeps file names in
 * step.
 */
#include "Manifest.h"

#include <set>

namespace resgen {

// These are file name suffixes, not display text: "_add" becomes "img/handwrite_number_add.png".
// The leading underscore matters, because drawGlyph tests for it to choose the smaller operator
// size.
const std::vector<std::string>& operatorGlyphs() {
  static const std::vector<std::string> v = {"_add", "_jian", "_cheng", "_chu", "_leftkuohao", "_rightkuohao"};
  return v;
}

// Gives 17 suffixes: the digits 0 to 9, the six operators, then the equals sign. A suffix added
// here needs an entry in symbolText too, or the raw suffix is drawn as text.
const std::vector<std::string>& glyphSymbols() {
  static const std::vector<std::string> v = [] {
    std::vector<std::string> out;
    for (int d = 0; d <= 9; ++d) out.push_back(std::to_string(d));
    for (const auto& o : operatorGlyphs()) out.push_back(o);
    // Added here and not in operatorGlyphs, so that list holds just the four arithmetic signs and
    // the two brackets.
    out.push_back("_denghao");
    return out;
  }();
  return v;
}

// Endings of the road images, appended to "mapN_road_". Each of the seven maps gets all six, so
// one more kind here means seven more images.
const std::vector<std::string>& groundKinds() {
  static const std::vector<std::string> v = {"start", "middle1", "middle2", "middle3", "middle4", "end"};
  return v;
}

// Each ending yields a whole armature named "vuskglenmor_bigmap_" plus the ending, not a plain
// image. The numbering has gaps (lvcao2 is followed by lvcao5), so the names are spelled out and
// can't be generated by a counter.
const std::vector<std::string>& bigmapEndings() {
  static const std::vector<std::string> v = {
      "beike",    "caolvcong", "caolvcong1", "caolvcong2", "daguanzi", "dazicaocong1", "fangzi",
      "fangzimohu", "haixing", "jingyu",     "lvcao1",     "lvcao2",   "lvcao5",       "lvcao6",
      "lvshuteng", "muzhuang", "paizi",      "san",        "shitou1",  "shitou2",      "shitou3",
      "tianshu",  "tianshu1",  "tianshu2",   "tianshu3",   "tianshu4", "tianshu5",     "tong",
      "xiaoshu",  "xuedui",    "xueren",     "yeshu1",     "yeshu2",   "yeshu3",       "zicaocong",
      "zicaocong1", "zicaocong2"};
  return v;
}

// Strips are numbered from 0, so the last is 76. With the level-select picture 7700 wide, each
// strip comes to 100.
int bigmapStripCount() { return 77; }

namespace {

// Makes n bones numbered from 1 that share one part image: particles("star", 6, "star") gives
// star1 to star6, all showing "star". Raising n adds bones but no files.
std::vector<BoneName> particles(const std::string& prefix, int n, const std::string& part) {
  std::vector<BoneName> b;
  for (int i = 1; i <= n; ++i) b.push_back({prefix + std::to_string(i), part});
  return b;
}

// Each entry is filled by position: name, folder, bones as {bone, part} pairs, then movement
// names. The armature definitions registered elsewhere must match these entries, so a bone or
// movement renamed here has to be renamed there as well.
std::vector<ArmatureName> buildArmatures() {
  std::vector<ArmatureName> v;
  const std::vector<std::string> runMoves = {"stand", "move", "jump", "jump2", "jump3", "die", "attack"};
  for (const char* role : {"quil_penguin", "quil_pinkbunny", "quil_sleepingfox", "quil_tiaotiaoyang", "quil_superbear"}) {
    // The root bone has an empty part: it belongs to the skeleton but has no picture, and
    // buildManifest skips it when listing images. Eight bones therefore give seven part images per
    // role.
    v.push_back({role, "", {{"root", ""}, {"body", "body"}, {"tail", "tail"}, {"armB", "armB"}, {"legB", "legB"},
                            {"legF", "legF"}, {"head", "head"}, {"armF", "armF"}},
                 runMoves});
  }
  v.push_back({"monster_flower", "", {{"stem", "stem"}, {"leafB", "leafB"}, {"leafF", "leafF"}, {"head", "head"}},
               {"stand", "attack"}});
  v.push_back({"monster_hedgehog", "", {{"body", "body"}, {"legB", "legB"}, {"legF", "legF"}, {"head", "head"}},
               {"stand", "attack"}});
  v.push_back({"sk_vuskglenmor_boss_bianfudamowang", "",
               {{"root", ""}, {"body", "body"}, {"wingB", "wingB"}, {"wingF", "wingF"}, {"armB", "armB"},
                {"armF", "armF"}, {"legB", "legB"}, {"legF", "legF"}, {"head", "head"}},
               {"Animation1", "Animation2", "Animation3", "Animation4"}});
  v.push_back({"quil_effect_giftbox", "", {{"shadow", "shadow"}, {"base", "base"}, {"lid", "lid"}, {"bow", "bow"}},
               {"close", "open"}});
  {
    // Two fixed bones plus six stars make eight bones but need three images: glow, ring and star.
    std::vector<BoneName> b = {{"glow", "glow"}, {"ring", "ring"}};
    for (auto& s : particles("star", 6, "star")) b.push_back(s);
    v.push_back({"effectmap_answerrightshining", "", b, {"answerrightshining", "answerrightsupershining"}});
  }
  v.push_back({"map4effect_shining", "", {{"rays", "rays"}, {"sun", "sun"}, {"glint1", "glint"}, {"glint2", "glint"}, {"glint3", "glint"}},
               {"Animation1"}});
  {
    std::vector<BoneName> b = {{"ray1", "ray"}, {"ray2", "ray"}, {"ray3", "ray"}};
    for (auto& s : particles("mote", 12, "mote")) b.push_back(s);
    v.push_back({"map6effect_light", "", b, {"Animation1"}});
  }
  v.push_back({"map5effect_popo", "", particles("bubble", 14, "bubble"), {"Animation1"}});
  v.push_back({"map3effect_dot2", "", particles("dot", 16, "dot"), {"Animation1"}});
  v.push_back({"map2effect_snow", "", particles("flake", 24, "flake"), {"Animation1"}});
  v.push_back({"quil_effect_uirinbow", "", {{"arc", "arc"}, {"spark1", "spark"}, {"spark2", "spark"}, {"spark3", "spark"}},
               {"Animation1"}});
  // The folder keeps its trailing slash because paths are joined without adding one: the JSON file
  // becomes "coreres/ani/changewaitting.json".
  v.push_back({"changewaitting", "coreres/", particles("dot", 8, "dot"), {"Animation1"}});
  const std::vector<std::string> mapMoves = {"Animation1", "Animation2", "Animation3", "jump", "jump2", "jump3"};
  v.push_back({"vuskglenmor_bigmap_xiongshenti", "", {{"body", "body"}, {"head", "head"}, {"arm", "arm"}}, mapMoves});
  // One bone and one image each, yet with the full set of six movement names, the same set the
  // multi-bone figure above has.
  for (const auto& e : bigmapEndings()) v.push_back({"vuskglenmor_bigmap_" + e, "", {{"main", "main"}}, mapMoves});
  return v;
}

// Appends entries in a fixed order and does not check for duplicates, so a name listed twice would
// appear twice. It may call armatures() and the name lists, but must not call manifest(), whose
// static is still being initialised while this runs.
std::vector<Entry> buildManifest() {
  std::vector<Entry> m;
  // Takes a complete path. It serves what the shorter helper below can't express: JPEG files and
  // images outside img/.
  auto img = [&](const std::string& p) { m.push_back({p, Kind::Image}); };
  auto im = [&](const std::string& n) { img("img/" + n + ".png"); };

  // Roles and their pictures.
  for (const char* n : {"UI0_role1_penguin", "UI0_role2_bunny", "UI0_role3_fox", "UI0_role4_sheep", "UI0_role5_bear"}) {
    im(n);
    im(std::string(n) + "name");
  }
  for (const char* n : {"rolerabbit", "rolepenguin", "rolefox", "rolebear", "rolesheep"}) im(n);

  // Glyph sets.
  for (const auto& g : glyphSymbols()) {
    // Four looks per symbol, 68 images for the 17 symbols. The suffixes must match those addGlyphs
    // registers.
    im("handwrite_number" + g);
    im("handwrite_number" + g + "G");
    im("handwrite_number" + g + "shine");
    im("handwrite2_number" + g);
  }
  // These two sets cover digits only, so they loop over 0 to 9 and not over glyphSymbols.
  for (int d = 0; d <= 9; ++d) {
    im("handwrite3_number" + std::to_string(d));
    im("UIbuy_" + std::to_string(d));
  }
  im("handwrite3_numbercha");

  // Title scene and its promotion panel (tile names are our own).
  img("img/startg.jpg");
  for (const char* n : {"entercloud1", "entercloud2", "logo", "cn_tuijian_06", "enterB", "enterBshining", "rinbow",
                        "cy_zongtuijian_kuang", "cy_zongtuijian_guanbi"})
    im(n);
  for (int i = 0; i <= 8; ++i) im("cy_zongtuijian_tile" + std::to_string(i));

  // Main menu.
  img("img/tvbq_mainui_bg_03.jpg");
  for (const char* n : {"UI0_topitemframe", "UI0_itemicon_Iredpotion", "UI0_itemicon_Ibluepotion", "UI0_itemicon_Irerose",
                        "UI0_itemicon_Iflyshoes", "tvbq_mainui_ICON_mysetting", "tvbq_mainui_ICON_mynotebook",
                        "tvbq_mainui_bg_02", "tvbq_mainui_bg_01", "UI_framebutton_yellow", "UI_framebutton_red",
                        "UI0enter_button_jryx", "backorvelane"})
    im(n);

  // Level select.
  im("vuskglenmor_backbuttomimg");
  // The strips are JPEG, so the full path is given; the other helper would add ".png".
  for (int k = 0; k < bigmapStripCount(); ++k) img("img/vuskglenmor_bigmap_ditu" + std::to_string(k) + ".jpg");
  for (const char* n : {"vuskglenmor_bigmap_fanchuan", "vuskglenmor_bigmap_lunchuan", "vuskglenmor_bigmap_yu"}) im(n);
  for (int i = 1; i <= 7; ++i) im("vuskglenmor_bigmap_dizuo" + std::to_string(i));
  for (int i = 1; i <= 35; ++i) im("vuskglenmor_bigmap_level" + std::to_string(i));
  for (const char* n : {"vuskglenmor_bigmap_qiao", "vuskglenmor_bigmap_dengta", "vuskglenmor_bigmap_huahuan",
                        "vuskglenmor_bigmap_qiqiu"})
    im(n);

  // Run dialogs, record panel, settings and reminder.
  for (const char* n : {"UIsetting_settingicon", "UI1b_buttonretry", "UI1b_buttongoon", "UI1b_buttonback", "UI2_frameBG",
                        "UI2_titlecharacter", "UI2_buttoncharacter1", "UI2_buttoncharacter2", "UI0c1_itemicon3",
                        "UI3_allrightbunny", "UI3_allrightB", "UI0_frameBG1", "UI0_frameBG2", "UI1c_charactor1",
                        "tvbq_2ui_wenzi1", "tvbq_2ui_wenzi2", "wsk", "UI0_frameBG1_cloB", "UI0_character_1",
                        "UI0_character_1b", "UI3_character2b", "UI0_chooseBG", "UI_redflower", "UI2_frame_backbutton",
                        "ui00_all_bg1", "ui00_all_buttonW_close"})
    im(n);
  // The std::string is needed before the +: adding a char to a bare literal would move the pointer
  // instead of appending the letter. Gives seven names, ending in a to g.
  for (char c = 'a'; c <= 'g'; ++c) im(std::string("UI0_character_6") + c);
  for (int i = 1; i <= 7; ++i) {
    im("UIwrong_title" + std::to_string(i));
    im("UIwrong_title" + std::to_string(i) + "b");
  }
  for (const char* n : {"kuang", "guanbi", "yxsz1", "yxsz2", "gsjs1", "gsjs2", "yinxiao", "yinyue", "xxtx", "ui1", "ui2",
                        "ui3", "ui4", "ui5"})
    im(std::string("cy_zongshezhi_") + n);

  // The run: control layer, words, effects, props.
  for (const char* n : {"UI_timebar1", "UI_timebar2", "UI_frame_botton2_cancel", "gamewords_answer_right",
                        "gamewords_answer_wrong", "gameeffect_playerdelay", "gameeffect_monsterdelay", "prop_diamond",
                        "prop_cion", "sk_vuskglenmor_boss_xionggongji"})
    im(n);
  // Our own parts for the run's, score's and wrong-list's layouts.
  for (int d = 0; d <= 9; ++d) {
    im("UI_key" + std::to_string(d));
    im("UI_key" + std::to_string(d) + "_p");
  }
  for (const char* n : {"UI_bottombar", "UI_bottomcentre", "UI_topbar", "UI_pausebtn", "UI_pausebtn_p", "UI_caption_questions",
                        "UI_caption_right", "UI_propbutton", "UI_propbutton_p", "UI3_scoreframe", "UI3_caption_total",
                        "UI3_caption_rate", "UI3_caption_best", "UI3_caption_thisrun", "UI3_unit_questions", "UI3_unit_percent",
                        "UI1c_resultstars", "UI1c_resultcheer", "UI3_errorlistbutton", "UI3_errorframe", "UI3_backmenubutton",
                        "UI3_errortitle"})
    im(n);

  // Maps: ground, bricks, road strips, scenery.
  for (int map = 1; map <= 7; ++map) {
    const std::string p = "map" + std::to_string(map);
    for (const auto& k : groundKinds()) im(p + "_road_" + k);
    im(p + "_prop_brick2");
    // Map 1 has no such strip, so this adds six images, for maps 2 to 7.
    if (map >= 2) im(p + "_roadB");
  }
  for (const char* n : {"map1_sky", "map1_sky_cloud", "map1_road_sea1", "map1_road_sea2", "map1_road_sea3",
                        "map4_goods_island1", "map4_goods_island2"})
    im(n);
  for (const char* n : {"sky1", "sky2", "sky3", "rollgrass1", "rollgrass2", "goods_tree1", "goods_tree2", "goods_tree3",
                        "goods_shrub1", "goods_shrub2", "roadtopleaves1", "roadtopleaves2", "roadtopleaves3", "frontlight"})
    im(std::string("map2_") + n);
  for (const char* n : {"whaleani", "backhill1", "backhill2", "backhill3", "rollhill", "goods_shrub1", "goods_shrub2",
                        "goods_shrub3", "goods_shrub4"})
    im(std::string("map3_") + n);
  for (const char* n : {"goods_tree1", "goods_tree2", "goods_tree3", "goods_tree4", "goods_tree5", "goods_tree6",
                        "roadtopleaves", "roadbackgrass", "roadfrontgrass"})
    im(std::string("map4_") + n);
  for (const char* n : {"skybg", "skycloud1", "skycloud2", "skycloud3", "hill1", "hill2", "goods_tree1", "goods_tree2",
                        "goods_tree3", "goods_tree4", "goods_tree5", "goods_shrub1", "goods_shrub2", "goods_shrub3",
                        "goods_fence"})
    im(std::string("map5_") + n);
  for (const char* n : {"skybg", "hill1", "hill2", "roadC", "goods_tree1", "goods_tree2"}) im(std::string("map6_") + n);
  for (const char* n : {"bgcloud1", "bgcloud2", "bgbuilding1", "bgbuilding2", "bgbuilding3", "goods_building1",
                        "goods_building2", "goods_tree1", "goods_tree2", "goods_grass1", "goods_grass2", "goods_grass3",
                        "goods_shrub1", "goods_shrub2"})
    im(std::string("map7_") + n);

  // The core popups' own folder.
  for (const char* n : {"ui00_all_promptB", "ui00_all_promptB1", "orvelanelogin2_framebg", "orvelanelogin2_hello",
                        "orvelanelogin2_frameclose", "map_buttomchatframe", "ui00_all_buttonA1", "ui00_all_buttonA2",
                        "ui_title_buttonD3", "ui00_all_bg1", "ui00_all_buttonW_close"})
    img(std::string("coreres/") + n + ".png");
  m.push_back({"coreres/dialogue_kidlock.mp3", Kind::Sound});

  // Armatures and their parts.
  for (const auto& a : armatures()) {
    m.push_back({a.folder + "ani/" + a.name + ".json", Kind::Armature});
    // Starts empty for each armature, since many share part names such as "body" and each still
    // needs its own file.
    std::set<std::string> parts;
    // insert().second is true only the first time a part is seen, so bones sharing a picture list
    // it once. The five bones of map4effect_shining give three images: rays, sun and glint.
    for (const auto& b : a.bones)
      if (!b.part.empty() && parts.insert(b.part).second) img(partPath(a, b.part));
  }

  // Sounds, music, films, fonts.
  for (const char* n : {"music_button", "music_jump", "music_fly", "music_yaoshui", "music_fail", "music_relive",
                        "answerwrong", "voice_setting", "baby1", "baby2", "baby3", "baby4", "baby5"})
    m.push_back({std::string("music/") + n + ".mp3", Kind::Sound});
  m.push_back({"music/scenestart.mp3", Kind::Music});
  m.push_back({"music/music_background.mp3", Kind::Music});
  for (int map = 1; map <= 7; ++map) m.push_back({"music/map" + std::to_string(map) + "_background.mp3", Kind::Music});
  m.push_back({"music/logoani.mp4", Kind::Film});
  m.push_back({"music/VuskGlenmor.mp4", Kind::Film});
  // The mixed-case extension is part of the name; a case-sensitive file system would not find
  // "hkwwzt.ttf".
  m.push_back({"fonts/hkwwzt.TTF", Kind::Font});
  m.push_back({"fonts/Microsoft Yahei.ttf", Kind::Font});
  m.push_back({"fonts/default.ttf", Kind::Font});
  return m;
}

}  // namespace

// Built on the first call and kept until the program ends, so references into it stay valid.
const std::vector<ArmatureName>& armatures() {
  static const std::vector<ArmatureName> v = buildArmatures();
  return v;
}

// The first call also builds the armature list, since buildManifest walks it.
const std::vector<Entry>& manifest() {
  static const std::vector<Entry> v = buildManifest();
  return v;
}

// For quil_penguin and "head" this gives "ani/parts/quil_penguin_head.png". The armature's name in
// the path keeps equal part names apart. An empty part is not rejected and would give a name
// ending in "_.png", so callers filter those out first.
std::string partPath(const ArmatureName& a, const std::string& part) {
  return a.folder + "ani/parts/" + a.name + "_" + part + ".png";
}

}  // namespace resgen
