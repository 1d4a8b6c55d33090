/*
 * Keeps the page's texts in one compile-time table, handed out by reference and registered as a
 * module whose value is a pointer to that same table.
 */
#include "zolvi/config/companyRead.h"

#include "engine/module/ModuleLoader.h"

namespace zolvi {

const CompanyReadTable& companyRead() {
  // The views point at string literals, so they stay valid throughout the run.
  static constexpr CompanyReadTable table{{
      {100, "关于我们"},
      {101,
       "我们是一个小小的团队，专心为三到八岁的孩子做游戏。\n"
       "我们相信，数学可以像奔跑和跳跃一样快乐。\n"
       "每一道题、每一只小动物，都是我们和孩子们一起玩出来的。\n"},
      {200, "联系我们"},
      {201,
       "有任何建议或问题，欢迎通过应用商店的评论告诉我们。\n"
       "家长也可以在应用商店的开发者页面找到我们的邮箱。\n"
       "我们会认真阅读每一条留言。\n"},
      {202, "荆屿"},
      {203,
       "七张地图，三十五个关卡，从加法到四则混合运算，循序渐进。\n"
       "五只可爱的小动物陪孩子奔跑，答对题目就能越过障碍。\n"
       "错题本记下每一道答错的题，方便家长和孩子一起复习。\n"
       "休息提醒按时提醒孩子放松眼睛，玩得开心又健康。\n"},
  }};
  return table;
}

ENGINE_MODULE("zolvi.config.companyRead", []() -> std::any { return &companyRead(); });

}  // namespace zolvi
