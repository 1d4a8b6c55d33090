// The player record `ZVPlayer`: prop counts, diamonds, the best run, right and wrong counts and the
// notebook of wrong answers for each kind of operation, the rest-reminder choice and the play
// periods. Screens and run layers read and change the fields directly; `saveValues` copies every
// field into `userData["zolviData"]` under its save key and writes the save file. Keys of a stored
// record that the game does not know are left as they are.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace zolvi {

class ZVPlayerRecord {
 public:
  // The save keys, by field.
  struct Keys {
    const char* SleepTime = "SleepTime_key";
    const char* DiamondNum = "diamond_key";
    const char* RedPorpNum = "sha_che_yao";
    const char* BluePorpNum = "chi_dun_yao";
    const char* BbtNum = "fu_huo_chao";
    const char* FxxNum = "wu_di_xue";
    const char* HighrqNum = "highrq_key";
    const char* AllGetNum = "allget_key";
    const char* AddRightNum = "addright_key";
    const char* ReduceRightNum = "reduceright_key";
    const char* MultiplyRightNum = "multiplyright_key";
    const char* ExceptRightNum = "exceptright_key";
    const char* AddSubRightRightNum = "addsubRight_key";
    const char* MulDivRightNum = "muldivRight_key";
    const char* AddSubMulDivRightNum = "addsubmuldivRight_key";
    const char* AddErrorNum = "adderror_key";
    const char* ReduceErrorNum = "reduceerror_key";
    const char* MultiplyErrorNum = "multiplyerror_key";
    const char* ExceptErrorNum = "excepterror_key";
    const char* AddSubErrorNum = "addsubError_key";
    const char* MulDivErrorNum = "muldivError_key";
    const char* AddSubMulDivErrorNum = "addsubmuldivError_key";
    const char* AddWQuestion = "AddWQuestion_key";
    const char* SubWQuestion = "SubWQuestion_key";
    const char* MulWQuestion = "MulWQuestion_key";
    const char* DivWQuestion = "DivWQuestion_key";
    const char* AddSubQuestion = "AddSubQuestion_key";
    const char* MulDivQuestion = "MulDivQuestion_key";
    const char* AddSubMulDivQuestion = "AddSubMulDivQuestion_key";
    const char* LoginTime = "LoginTime";
    const char* SignOutTime = "SignOutTime";
    const char* Levels = "Levels";
    const char* ALLRight_Num = "allright_key";
    const char* IsPlayMusic = "isplaymusic_key";
    const char* IsPlaySounds = "IsPlaySounds_key";
    const char* OldDay = "OldDay_key";
  };
  static const Keys keys;
  // Every save key, in the order the fields are saved.
  static std::vector<std::string> allKeys();

  int SleepTime = 3;  // 1 to 3: the row of the rest-reminder table
  int DiamondNum = 1000;
  int RedPorpNum = 0;
  int BluePorpNum = 0;
  int BbtNum = 0;
  int FxxNum = 0;
  int HighrqNum = 0;
  int AllGetNum = 0;
  int AddRightNum = 0;
  int ReduceRightNum = 0;
  int MultiplyRightNum = 0;
  int ExceptRightNum = 0;
  int AddSubRightRightNum = 0;
  int MulDivRightNum = 0;
  int AddSubMulDivRightNum = 0;
  int AddErrorNum = 0;
  int ReduceErrorNum = 0;
  int MultiplyErrorNum = 0;
  int ExceptErrorNum = 0;
  int AddSubErrorNum = 0;
  int MulDivErrorNum = 0;
  int AddSubMulDivErrorNum = 0;
  // Notebooks: expression texts, newest first, no repeats, at most 100.
  std::vector<std::string> AddWQuestion;
  std::vector<std::string> SubWQuestion;
  std::vector<std::string> MulWQuestion;
  std::vector<std::string> DivWQuestion;
  std::vector<std::string> AddSubQuestion;
  std::vector<std::string> MulDivQuestion;
  std::vector<std::string> AddSubMulDivQuestion;
  // Play periods in whole seconds since the epoch, index for index (0: end never seen).
  std::vector<std::int64_t> LoginTime;
  std::vector<std::int64_t> SignOutTime;
  int Levels = 1;
  int ALLRight_Num = 0;
  int IsPlayMusic = 1;
  int IsPlaySounds = 1;
  nlohmann::json OldDay = nlohmann::json::object();

  // The stored value under `key`, storing `fallback` first when there is none (false and 0 count
  // as values). The reference points into the save tree.
  nlohmann::json& getValue(const std::string& key, const nlohmann::json& fallback);
  void setValue(const std::string& key, const nlohmann::json& value);
  // Every field but the two sound mirrors from the save tree; a stored value of the wrong type is
  // replaced by the field's default (read as missing). The play periods are then made to agree:
  // no end without its start, no period that ends before it starts.
  void loadValues();
  // Every field into the save tree, then the save file; false when the file could not be written,
  // and (nothing written) while the record is torn down.
  bool saveValues();
  // Hub mode only: queues the whole record for the maker's server under the hub's login; does
  // nothing elsewhere or without a login record.
  void saveDataToServer();

  // What loading the module does: make sure the subtree exists, read the sound mirrors, loadValues.
  void loadModule();

 private:
  void mendPlayPeriods();
  friend void releaseZVPlayer();

  // Torn down by the game layer's teardown: the defaults in the fields are not the player's.
  bool released_ = false;

  template <typename Self, typename F>
  static void forEachField(Self& self, const ZVPlayerRecord& defaults, F&& f);
};

// The record.
extern ZVPlayerRecord ZVPlayer;

inline constexpr const char* kZVPlayerModule = "zolvi.data.info.ZVPlayer";

// A clean process state for tests: every field at its default and the module not loaded.
void resetZVPlayer();
// The game layer's teardown: the same, and until the record is loaded again nothing saves it, so
// the defaults never reach the save tree or the file.
void releaseZVPlayer();

}  // namespace zolvi
