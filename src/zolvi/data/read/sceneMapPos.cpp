#include "zolvi/data/read/sceneMapPos.h"

#include <array>
#include <cmath>
#include <string_view>

#include "engine/module/ModuleLoader.h"

namespace zolvi {
namespace {

struct Item {
  std::string_view des;
  std::string_view name;  // without the common prefix
  double x, y;
};

constexpr std::string_view kPrefix = "vuskglenmor_bigmap_";

// Rows 1 to 42: scenery and the fixed images, map 1 (beach) at the left to map 7 (snow) at the right.
constexpr std::array<Item, 42> kScenery{{
    {"两个小贝壳", "beike", 258, 111},
    {"海星", "haixing", 520, 80},
    {"草绿丛", "caolvcong", 760, 600},
    {"绿草", "lvcao1", 980, 600},
    {"椰树", "yeshu1", 1180, 520},
    {"椰树", "yeshu2", 1420, 600},
    {"沙滩伞", "san", 1650, 90},
    {"木桶", "tong", 1880, 180},
    {"会跳的海星", "haixing", 2080, 90},
    {"绿草", "lvcao2", 2300, 600},
    {"魔法树上的灯", "daguanzi", 3739, 700},
    {"草绿丛", "caolvcong1", 2520, 330},
    {"紫草丛", "zicaocong", 2760, 600},
    {"椰树", "yeshu3", 3000, 560},
    {"天树", "tianshu1", 3330, 640},
    {"绿树藤", "lvshuteng", 3480, 90},
    {"紫草丛", "zicaocong1", 3960, 600},
    {"一堆木头", "muzhuang", 5785, 376},
    {"会跳的石头", "shitou1", 4080, 640},
    {"会跳的石头", "shitou3", 4420, 130},
    {"雪地里的石头", "shitou2", 6335, 33},
    {"房子", "fangzi", 4650, 560},
    {"远处的房子", "fangzimohu", 4900, 640},
    {"天树", "tianshu2", 5120, 520},
    {"天树", "tianshu3", 5080, 640},
    {"小树", "xiaoshu", 5560, 600},
    {"绿草", "lvcao5", 6000, 200},
    {"雪地天树", "tianshu5", 6200, 600},
    {"大紫草丛", "dazicaocong1", 6500, 260},
    {"雪地天树", "tianshu4", 5650, 600},
    {"绿草", "lvcao6", 6880, 600},
    {"雪人", "xueren", 5960, 620},
    {"雪堆", "xuedui", 6150, 640},
    {"椰树", "yeshu1", 820, 560},
    {"草绿丛", "caolvcong2", 1540, 120},
    {"紫草丛（不画）", "zicaocong2", 2900, 60},
    {"会跳的海星", "haixing", 4780, 90},
    {"魔法树", "tianshu", 3739, 450},
    {"草绿丛", "caolvcong", 7450, 120},
    {"前面的气球", "qiqiu", 3480, 660},
    {"空位（不画）", "kong", 0, 0},
    {"灯塔", "dengta", 130, 600},
}};

// The pedestals stand on the path drawn into the map picture, which winds up and down from the
// beach at the left to the snow at the right. Maps 2 to 6 keep every level far enough from both
// ends that centring it never shows past the map, on any screen up to 16:9.
// Map 7 opens at the map's right end, so its five levels stand further right, all in view there
// on any screen from 4:3 on.
double pedestalX(int k) { return 110 + 212.0 * (k - 1) + (k > 30 ? 210 : 0); }
double pedestalY(int k) { return std::round(330 + 150 * std::sin(0.9 * pedestalX(k) / 212.0)); }

constexpr std::array<Item, 7> kExtra{{
    {"桥", "qiao", 1700, 600},
    {"花环", "huahuan", 6800, 600},
    {"绿草", "lvcao1", 1100, 60},
    {"紫草丛", "zicaocong", 4480, 640},
    {"草绿丛", "caolvcong2", 5200, 80},
    {"雪堆", "xuedui", 5500, 660},
    {"石头", "shitou1", 7400, 60},
}};

SceneMapRow row(int id, std::string_view des, std::string_view name, double x, double y) {
  return SceneMapRow{id, 1.0, std::string(des), std::string(kPrefix) + std::string(name), x, y};
}

}  // namespace

const SceneMapPosTable& sceneMapPos() {
  static const SceneMapPosTable table = [] {
    SceneMapPosTable t;
    int id = 1;
    for (const Item& p : kScenery) t.push_back(row(id++, p.des, p.name, p.x, p.y));
    for (int k = 1; k <= 35; ++k) {
      const int map = (k - 1) / 5 + 1;
      t.push_back(row(id++, "关卡底座", "dizuo" + std::to_string(map), pedestalX(k), pedestalY(k)));
    }
    for (int k = 1; k <= 35; ++k)
      t.push_back(row(id++, "关卡数字牌", "level" + std::to_string(k), pedestalX(k), pedestalY(k)));
    for (int map = 2; map <= 7; ++map) {
      const int first = (map - 1) * 5 + 1;
      // Between the last level of the map before and this map's first, clear of the avatar at either.
      t.push_back(row(id++, "地图路牌", "paizi", pedestalX(first) - 106, 560));
    }
    t.push_back(row(id++, "鲸鱼", "jingyu", 2200, 660));
    for (const Item& p : kExtra) t.push_back(row(id++, p.des, p.name, p.x, p.y));
    return t;
  }();
  return table;
}

ENGINE_MODULE("zolvi.data.read.sceneMapPos", []() -> std::any { return &sceneMapPos(); });

}  // namespace zolvi
