#include "engine/base/Log.h"

int main() {
  engine::print("zolvi: nothing to show yet");
  return 0;
}
