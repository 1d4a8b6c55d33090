/*
 * Paints one tall picture on a cairo canvas: posed characters at the top, then a small scene per
 * map, some animation frames, interface images, sample questions and the level map, and saves it
 * at the end. Characters are drawn directly from armatures, while the scenes are assembled from
 * PNG files read out of resDir, so those images must have been generated first. An image that
 * can't be loaded is skipped without an error. Captions use the shared fonts, so the font files
 * must be set beforehand. Later drawing covers earlier drawing, which makes the order of calls the
 * depth order.
 */
#include "ContactSheet.h"

#include <cmath>
#include <memory>
#include <stdexcept>

#include "Armature.h"
#include "Draw.h"

namespace resgen {

namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Cairo reports a missing or broken file through the surface's status, not through a null pointer,
// so the status is turned into an empty Surface here. Callers test for that and skip the image.
Surface load(const std::string& resDir, const std::string& name) {
  Surface s(cairo_image_surface_create_from_png((resDir + "/" + name).c_str()), &cairo_surface_destroy);
  if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return Surface(nullptr, &cairo_surface_destroy);
  return s;
}

// Draws a generated image with its left-bottom corner at (x, y) of a scene whose y grows upwards
// from `floor` (in sheet coordinates), scaled by k.
void put(cairo_t* cr, const std::string& resDir, const std::string& name, double x, double y, double floor, double k,
         double ax = 0, double ay = 0, double sx = 1) {
  // ax and ay pick the point of the image that lands on (x, y), as fractions of its size, with ay
  // counted upwards from the bottom edge. With ay = 0 the image stands on y, with ay = 1 it hangs
  // from y: a sky at y = 768 gets its top edge at floor - 768 * k, the top of a scene panel.
  Surface s = load(resDir, name);
  if (!s) return;
  const double w = cairo_image_surface_get_width(s.get()), h = cairo_image_surface_get_height(s.get());
  cairo_save(cr);
  // The position is scaled by k too, so a caller that passes a smaller k to shrink one image also
  // pulls it towards the scene's origin.
  cairo_translate(cr, x * k, floor - y * k);
  cairo_scale(cr, k * sx, k);
  // The scale is already in force, so these offsets are in the image's own pixels.
  cairo_set_source_surface(cr, s.get(), -ax * w, -(1 - ay) * h);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace

void writeContactSheet(const std::string& resDir, const std::string& file) {
  const int W = 1800, H = 2440;
  Canvas c(W, H);
  cairo_t* cr = c.cr();
  verticalGradient(cr, 0, 0, W, H, hex(0xeaf6ff), hex(0xfdf2e6));
  const Rgb ink = hex(0x3a3050);

  // Row 1: the five roles in three poses.
  const char* moves[] = {"stand", "move", "jump"};
  for (int role = 1; role <= 5; ++role) {
    const ArmDef a = roleArmature(role);
    for (int m = 0; m < 3; ++m) {
      // Poses are 105 apart in a block of 345 per role, so the last one of role 5 is at 70 + 1380
      // + 210 = 1660, inside the 1800 wide sheet. The name goes under the middle pose, hence its +
      // 105.
      const double x = 70 + (role - 1) * 345 + m * 105, y = 150;
      drawPose(cr, a, x, y, 0.62, moves[m], m == 1 ? 0.1 : 0.15);
    }
    text(cr, a.name, 70 + (role - 1) * 345 + 105, 262, 20, ink, {1, 1, 1}, 0, false);
  }
  // Row 2: monsters, boss, gift box.
  drawPose(cr, monsterArmature(false), 110, 420, 0.9, "stand", 0);
  drawPose(cr, monsterArmature(false), 280, 420, 0.9, "attack", 0.45);
  drawPose(cr, monsterArmature(true), 450, 420, 0.9, "stand", 0);
  drawPose(cr, monsterArmature(true), 630, 420, 0.9, "attack", 0.4);
  drawPose(cr, bossArmature(), 880, 400, 0.55, "Animation1", 0);
  drawPose(cr, bossArmature(), 1120, 400, 0.55, "Animation4", 0.2);
  drawPose(cr, giftArmature(), 1380, 420, 1.0, "close", 0);
  drawPose(cr, giftArmature(), 1540, 420, 1.0, "open", 0.3);
  text(cr, "monsters, boss, gift box", 900, 560, 20, ink, {1, 1, 1}, 0, false);

  // Rows 3 to 5: one scene per map, as the run would show it (1024 x 768 at 0.4).
  for (int map = 1; map <= 7; ++map) {
    const double k = 0.41;
    // Four panels fit in a row: map 5 gives 4 % 4 = 0 and 4 / 4 = 1, so it starts at (30, 930). A
    // panel is about 420 x 315, which leaves 20 between columns and 15 between rows for the
    // caption. The eighth slot stays free for the motion frames.
    const double sx = 30 + ((map - 1) % 4) * 440, sy = 600 + ((map - 1) / 4) * 330;
    cairo_save(cr);
    cairo_translate(cr, sx, sy);
    cairo_rectangle(cr, 0, 0, 1024 * k, 768 * k);
    // Strips and clouds may run past the panel; without the clip they would spill into its
    // neighbours.
    cairo_clip(cr);
    // Sheet y grows downwards, so height 0 of the scene is the panel's bottom edge.
    const double floor = 768 * k;
    const std::string p = "img/map" + std::to_string(map);
    switch (map) {
      case 1:
        put(cr, resDir, p + "_sky.png", 0, 768, floor, k, 0, 1);
        put(cr, resDir, p + "_sky_cloud.png", 0, 430, floor, k);
        // This image belongs to map 4's set, so its name is written out instead of being built
        // from p.
        put(cr, resDir, "img/map4_goods_island1.png", 120, 476, floor, k);
        // The strips go from the highest to the lowest, so each nearer one covers the foot of the
        // one behind it.
        put(cr, resDir, p + "_road_sea3.png", 0, 431, floor, k);
        put(cr, resDir, p + "_road_sea3.png", 511, 431, floor, k);
        put(cr, resDir, p + "_road_sea2.png", 0, 287, floor, k);
        put(cr, resDir, p + "_road_sea2.png", 511, 287, floor, k);
        put(cr, resDir, p + "_road_sea1.png", 0, 225, floor, k);
        put(cr, resDir, p + "_road_sea1.png", 511, 225, floor, k);
        break;
      case 2:
        cairo_rectangle(cr, 0, 0, 1024 * k, 768 * k);
        fillFlat(cr, hex(0x214c2c));
        put(cr, resDir, p + "_sky1.png", 300, 768, floor, k, 0.5, 1);
        put(cr, resDir, p + "_sky2.png", 800, 768, floor, k, 0.5, 1);
        // The dark band reaches from the bottom up to height 434, exactly where the grass strips
        // below stand.
        cairo_rectangle(cr, 0, floor - 434 * k, 1024 * k, 434 * k);
        fillFlat(cr, hex(0x0e2e19));
        put(cr, resDir, p + "_rollgrass1.png", 0, 434, floor, k);
        put(cr, resDir, p + "_rollgrass2.png", 511, 434, floor, k);
        put(cr, resDir, p + "_goods_tree1.png", 150, 170, floor, k, 0.5, 0);
        put(cr, resDir, p + "_goods_tree2.png", 600, 170, floor, k, 0.5, 0);
        put(cr, resDir, p + "_goods_shrub1.png", 380, 170, floor, k, 0.5, 0);
        put(cr, resDir, p + "_roadtopleaves1.png", 200, 768, floor, k, 0.5, 1);
        put(cr, resDir, p + "_roadtopleaves2.png", 700, 768, floor, k, 0.5, 1);
        break;
      case 3:
        verticalGradient(cr, 0, 0, 1024 * k, 768 * k, hex(0x4bd3ff), hex(0x0771a8));
        // The whale comes before the hills so that they cover it wherever they overlap.
        put(cr, resDir, p + "_whaleani.png", 620, 520, floor, k, 0.5, 0.5);
        put(cr, resDir, p + "_backhill1.png", 0, 162, floor, k);
        put(cr, resDir, p + "_backhill2.png", 560, 162, floor, k);
        put(cr, resDir, p + "_rollhill.png", 0, 162, floor, k);
        put(cr, resDir, p + "_rollhill.png", 511, 162, floor, k);
        put(cr, resDir, p + "_goods_shrub1.png", 80, 190, floor, k);
        put(cr, resDir, p + "_goods_shrub3.png", 700, 190, floor, k);
        break;
      case 4:
        cairo_rectangle(cr, 0, 0, 1024 * k, 768 * k);
        fillFlat(cr, hex(0xc971d5));
        // Rows use tree pairs 5 and 6, then 3 and 4, then 1 and 2, each shifted 90 to the right
        // and painted over the row before.
        for (int row = 0; row < 3; ++row) {
          const std::string a = p + "_goods_tree" + std::to_string(5 - row * 2) + ".png";
          const std::string b = p + "_goods_tree" + std::to_string(6 - row * 2) + ".png";
          put(cr, resDir, a, -60 + row * 90, 190, floor, k);
          put(cr, resDir, b, 300 + row * 90, 190, floor, k);
          put(cr, resDir, a, 640 + row * 90, 190, floor, k);
        }
        put(cr, resDir, p + "_roadtopleaves.png", 0, 768, floor, k, 0, 1);
        put(cr, resDir, p + "_roadtopleaves.png", 511, 768, floor, k, 0, 1);
        break;
      case 5:
      case 6:
        put(cr, resDir, p + "_skybg.png", 0, 768, floor, k, 0, 1);
        if (map == 5) {
          put(cr, resDir, p + "_skycloud1.png", 200, 600, floor, k, 0.5, 0.5);
          put(cr, resDir, p + "_skycloud2.png", 700, 660, floor, k, 0.5, 0.5);
        }
        put(cr, resDir, p + "_hill1.png", 0, map == 5 ? 190 : 320, floor, k);
        put(cr, resDir, p + "_hill2.png", 560, map == 5 ? 190 : 320, floor, k);
        if (map == 6) {
          put(cr, resDir, p + "_roadC.png", 0, 150, floor, k);
          put(cr, resDir, p + "_roadC.png", 511, 150, floor, k);
        }
        put(cr, resDir, p + "_goods_tree1.png", 300, 135, floor, k);
        put(cr, resDir, p + "_goods_tree2.png", 700, 135, floor, k);
        if (map == 5) put(cr, resDir, p + "_goods_fence.png", 450, 135, floor, k);
        break;
      default:
        // Reached by map 7. The gradient ends at height 292 in the same colour as the flat area
        // below it, so no edge shows between them.
        verticalGradient(cr, 0, 0, 1024 * k, (768 - 292) * k, hex(0xffecd5), hex(0xfdc27c));
        cairo_rectangle(cr, 0, (768 - 292) * k, 1024 * k, 292 * k);
        fillFlat(cr, hex(0xfdc27c));
        put(cr, resDir, p + "_bgcloud1.png", 150, 638, floor, k, 0.5, 0.5);
        put(cr, resDir, p + "_bgcloud2.png", 512, 678, floor, k, 0.5, 0.5);
        for (int i = 0; i < 4; ++i)
          put(cr, resDir, p + "_bgbuilding" + std::to_string(1 + i % 3) + ".png", 120 + i * 260, 292, floor, k, 0.5, 0);
        put(cr, resDir, p + "_goods_building1.png", 820, 0, floor, k, 0.5, 0);
        put(cr, resDir, p + "_goods_tree1.png", 250, 190, floor, k, 0.5, 0);
        put(cr, resDir, p + "_goods_grass1.png", 480, 190, floor, k, 0.5, 0);
        put(cr, resDir, p + "_goods_shrub1.png", 600, 190, floor, k, 0.5, 0);
        break;
    }
    // The world: road strip, ground with a gap, bricks of the ladder row, a question, the runner.
    const int groundY[] = {113, 100, 100, 105, 100, 100, 100};
    const int depth[] = {80, 60, 40, 40, 60, 60, 30};
    if (map >= 2)
      for (int i = 0; i < 5; ++i) put(cr, resDir, p + "_roadB.png", i * 255, 0, floor, k);
    const char* kinds[] = {"start", "middle1", "end", "start", "middle2", "middle3"};
    double gx = -60;
    for (int i = 0; i < 6; ++i) {
      if (i == 3) gx += 170;  // a gap
      // Loaded here just for its size, since put() loads the file again itself. The width is
      // needed to place the next piece, and half the height centres the piece on the ground line.
      Surface s = load(resDir, p + "_road_" + kinds[i] + ".png");
      // A missing piece doesn't advance gx, so the following ones close up.
      if (!s) continue;
      const double w = cairo_image_surface_get_width(s.get()), h = cairo_image_surface_get_height(s.get());
      put(cr, resDir, p + "_road_" + kinds[i] + ".png", gx, groundY[map - 1] - h / 2, floor, k);
      // One pixel of overlap keeps a seam from showing between neighbouring pieces.
      gx += w - 1;
    }
    for (int i = 0; i < 3; ++i) put(cr, resDir, p + "_prop_brick2.png", 700 + i * 110, 466, floor, k, 0, 0.5);
    // For map 1 this is 113 + 120 - 40 = 193, and the runner is then placed 85 higher, at 278.
    const double top = groundY[map - 1] + 120 - depth[map - 1] / 2.0;
    const std::string q[] = {"1", "2", "_add", "7"};
    double qx = 560;
    for (const auto& g : q) {
      put(cr, resDir, "img/handwrite_number" + g + (map == 3 ? "shine" : "") + ".png", qx, 384, floor, k * 0.8, 0.5, 0.5);
      // put() multiplies x by k * 0.8, so dividing by 0.8 keeps the glyphs 46 scene units apart.
      // The starting 560 does get shrunk, to 448.
      qx += 46 / 0.8;
    }
    // drawPose() takes sheet coordinates, so unlike the put() calls this one scales and flips the
    // position itself. Maps 6 and 7 wrap round to roles 1 and 2.
    drawPose(cr, roleArmature(1 + (map - 1) % 5), 256 * k, floor - (top + 85) * k, k, "move", 0.05 * map);
    // Painted after the runner, so this grass lies in front of the runner and the road.
    if (map == 4) {
      put(cr, resDir, p + "_roadbackgrass.png", 0, 0, floor, k);
      put(cr, resDir, p + "_roadfrontgrass.png", 300, 0, floor, k);
      put(cr, resDir, p + "_roadbackgrass.png", 600, 0, floor, k);
    }
    // The caption lies below the panel, so the clip has to be lifted before it is drawn.
    cairo_restore(cr);
    text(cr, "map " + std::to_string(map), sx + 200, sy + 768 * 0.41 + 12, 18, ink, {1, 1, 1}, 0, false);
  }
  // Motion: frames of the run cycle, the somersault jump, the fall and a monster's bite.
  {
    const ArmDef fox = roleArmature(3), bunny = roleArmature(2);
    for (int i = 0; i < 5; ++i) drawPose(cr, fox, 1370 + i * 80, 1000, 0.42, "move", i * 0.08);
    for (int i = 0; i < 5; ++i) drawPose(cr, bunny, 1370 + i * 80, 1090, 0.42, "jump3", i * 0.11);
    for (int i = 0; i < 5; ++i) drawPose(cr, bunny, 1370 + i * 80, 1180, 0.42, "die", i * 0.2);
    const ArmDef flower = monsterArmature(false);
    for (int i = 0; i < 4; ++i) drawPose(cr, flower, 1390 + i * 100, 1255, 0.45, "attack", i * 0.2);
    text(cr, "run, jump3, die, bite", 1560, 1285, 18, ink, {1, 1, 1}, 0, false);
  }

  // Rows 6 on: the menus' and dialogs' buttons, icons, captions and glyphs, at their own size.
  const char* ui[] = {"img/logo.png", "img/enterB.png", "img/UI0_role3_fox.png", "img/UI0_role1_penguinname.png",
                      "img/tvbq_mainui_ICON_mysetting.png", "img/tvbq_mainui_ICON_mynotebook.png", "img/UI0_itemicon_Iredpotion.png",
                      "img/UI0_itemicon_Ibluepotion.png", "img/UI0_itemicon_Irerose.png", "img/UI0_itemicon_Iflyshoes.png",
                      "img/UI1b_buttonretry.png", "img/UI1b_buttongoon.png", "img/UI1b_buttonback.png",
                      "img/gamewords_answer_right.png", "img/gamewords_answer_wrong.png", "img/UI_frame_botton2_cancel.png",
                      "img/UI_key7.png", "img/UI_key3_p.png", "img/cy_zongshezhi_ui1.png", "img/cy_zongshezhi_ui4.png",
                      "img/cy_zongshezhi_yxsz1.png", "img/cy_zongshezhi_yinxiao.png", "img/UIwrong_title5.png",
                      "img/UIwrong_title5b.png", "img/UI0_character_6g.png", "img/UI3_allrightbunny.png",
                      "img/vuskglenmor_bigmap_dizuo4.png", "img/vuskglenmor_bigmap_level13.png", "img/gameeffect_playerdelay.png",
                      "img/gameeffect_monsterdelay.png", "img/prop_diamond.png", "img/sk_vuskglenmor_boss_xionggongji.png",
                      "img/vuskglenmor_bigmap_fanchuan.png", "img/map3_whaleani.png", "img/cy_zongshezhi_xxtx.png"};
  double ux = 20, uy = 1310, rowH = 0;
  for (const char* name : ui) {
    Surface s = load(resDir, name);
    if (!s) continue;
    double w = cairo_image_surface_get_width(s.get()), h = cairo_image_surface_get_height(s.get());
    // Large images shrink until their longer side is 240 and small ones are never enlarged: 480 x
    // 120 gets k = 0.5 and becomes 240 x 60.
    const double k = std::min(1.0, 240 / std::max(w, h));
    // Wraps like text: when the image would cross the right margin, a new row starts below the
    // tallest image of the current one.
    if (ux + w * k > W - 20) {
      ux = 20;
      uy += rowH + 16;
      rowH = 0;
    }
    cairo_save(cr);
    cairo_translate(cr, ux, uy);
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, s.get(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    ux += w * k + 16;
    rowH = std::max(rowH, h * k);
  }
  // One question as the run draws it: glyphs overlapping by 34, normal, grey and highlighted.
  const std::string q[] = {"1", "2", "_add", "(", "7", "_cheng", "3", ")", "_chu", "5", "_jian", "0", "_denghao"};
  const char* sets[] = {"", "G", "shine"};
  for (int set = 0; set < 3; ++set) {
    double qx = 50;
    for (auto g : q) {
      // The brackets are spelled out in the file names. g is a copy, so the list stays intact for
      // the next set.
      if (g == "(") g = "_leftkuohao";
      if (g == ")") g = "_rightkuohao";
      if (g == "_denghao" && set > 0) continue;
      // With floor 0 and k 1, put() merely negates y, so the negative height lands at uy + rowH +
      // 70, below the last icon row. Sets are 600 apart, and the longest spans 12 * 46 = 552.
      put(cr, resDir, "img/handwrite_number" + g + sets[set] + ".png", qx + set * 600, -uy - rowH - 70, 0, 1, 0.5, 0.5);
      qx += 46;
    }
  }
  // The level-select map, whole, with the level badges on its path.
  cairo_save(cr);
  cairo_translate(cr, 20, 2220);
  // Fits the 7700 wide map into 1760, a factor of about 0.23, so its 768 height takes about 176
  // and ends near 2396 of the sheet's 2440.
  cairo_scale(cr, 1760.0 / 7700, 1760.0 / 7700);
  drawLevelMap(cr);
  for (int k = 1; k <= 35; ++k) {
    // Level 35 lands at 110 + 34 * 212 = 7318, still on the map. The plate image changes after
    // five levels, so level 6 uses number 2, and the sine moves on 0.9 radians per level.
    const double x = 110 + (k - 1) * 212.0;
    put(cr, resDir, "img/vuskglenmor_bigmap_dizuo" + std::to_string((k - 1) / 5 + 1) + ".png", x, 330 + 150 * std::sin(x / 212.0 * 0.9), 768, 1, 0.5, 0.5);
    put(cr, resDir, "img/vuskglenmor_bigmap_level" + std::to_string(k) + ".png", x, 330 + 150 * std::sin(x / 212.0 * 0.9) + 60, 768, 1, 0.5, 0.5);
  }
  cairo_restore(cr);
  // Throws if the file can't be written.
  c.save(file);
}

}  // namespace resgen
