/*
 * Holds a fixed table of result codes and display texts as one JSON array, which error_code hands
 * out by reference and the module entry by address.
 */
#include "core/errorCode/error_code_cn.h"

#include "engine/module/ModuleLoader.h"

namespace core {

const nlohmann::json& error_code() {
  // A local static is built once, on the first call, and lives until the program exits, so the
  // address given to the module stays valid. Rows are neither sorted nor contiguous (20001 comes
  // first, 1009 is absent), so a lookup must compare each row's id and cannot use the code as an
  // index.
  static const nlohmann::json rows = nlohmann::json::array({
      {{"id", 20001}, {"desc", "聊天室房间已满"}},
      {{"id", 20002}, {"desc", "非法用户登录"}},
      {{"id", 1000}, {"desc", "服务器未知异常"}},
      {{"id", 1001}, {"desc", "用户名已存在"}},
      {{"id", 1002}, {"desc", "账号名或密码不正确!"}},
      {{"id", 1003}, {"desc", "请求参数不正确"}},
      {{"id", 1004}, {"desc", "重复请求"}},
      {{"id", 1005}, {"desc", "您还没有登录，请先登录"}},
      {{"id", 1006}, {"desc", "新手引导，请求失败"}},
      {{"id", 1007}, {"desc", "重复请求"}},
      {{"id", 1008}, {"desc", "请求function_id参数不正确，非数字"}},
      {{"id", 1010}, {"desc", "澄漪乐园uid不存在"}},
      {{"id", 1011}, {"desc", "澄漪乐园uid已被绑定"}},
      {{"id", 1012}, {"desc", "手机号码不正确"}},
      {{"id", 1013}, {"desc", "验证码已失效"}},
      {{"id", 1014}, {"desc", "邮箱格式不正确"}},
      {{"id", 1016}, {"desc", "售卖衣服正在使用哦"}},
      {{"id", 1017}, {"desc", "您还不是对方的好友，添加好友后再聊哦"}},
      {{"id", 1018}, {"desc", "您已经是对方的好友了，不用再次添加"}},
      {{"id", 1019}, {"desc", "请求animal_id不存在"}},
      {{"id", 1020}, {"desc", "执行movement不存在"}},
      {{"id", 1021}, {"desc", "您尚未领养该动物，不能喂食"}},
      {{"id", 1022}, {"desc", "您已领养该动物，不能重复领养"}},
      {{"id", 1023}, {"desc", "驯养进度不足100"}},
  });
  return rows;
}

ENGINE_MODULE("core.errorCode.error_code_cn", []() -> std::any { return &error_code(); });

}  // namespace core
