#include "zolvi/data/sys/ZolviTemp.h"

#include "engine/module/ModuleLoader.h"

namespace zolvi {

ZolviTempTable ZolviTemp;

void ZolviTempTable::cleanQT() {
  rightq = std::make_shared<QuestList>();
  errorq = std::make_shared<QuestList>();
  totalN = 0;
}

void ZolviTempTable::reset() { *this = ZolviTempTable{}; }

// Loading the module (again) starts every field afresh.
ENGINE_MODULE("zolvi.data.sys.ZolviTemp", []() -> std::any {
  ZolviTemp.reset();
  return &ZolviTemp;
});

}  // namespace zolvi
