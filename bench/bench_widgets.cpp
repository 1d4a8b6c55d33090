// Costs of the widgets on the paths a player feels: scrolling a long list whose cells are made as
// they come into view (with and without reusing the cells that leave), and building a screen from
// a layout text.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/app/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"

namespace {
using namespace engine;

void openOffscreen() {
  DirectorOptions o;
  o.headless = true;
  director().init(o);
  director().reset();
}

// One frame's worth of scrolling (12 units) through a list of 10 000 button cells of 50 units.
void BM_ScrollLongList(benchmark::State& state) {
  const bool reuse = state.range(0) != 0;
  openOffscreen();
  auto scene = Scene::create();
  director().runWithScene(scene);
  auto list = ui::ListView::create();
  list->setContentSize({400, 600});
  list->setCellCount(10000);
  list->setCellExtent(50);
  list->setCellMaker([reuse](int i, std::shared_ptr<Node> old) -> std::shared_ptr<Node> {
    auto b = reuse && old ? std::static_pointer_cast<ui::Button>(old) : ui::Button::create();
    b->setContentSize({400, 50});
    b->setTitleText(std::to_string(i));
    return b;
  });
  list->reloadData();
  scene->addChild(list);
  float y = list->getMinContentOffset().y;
  for (auto _ : state) {
    y += 12.f;
    if (y > 0.f) y = list->getMinContentOffset().y;
    list->setContentOffset({0.f, y});
  }
  director().reset();
}
BENCHMARK(BM_ScrollLongList)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_BuildLayout(benchmark::State& state) {
  openOffscreen();
  std::string text = R"({"size": [1024, 768], "children": [)";
  for (int i = 0; i < 60; ++i) {
    if (i) text += ",";
    text += R"({"type": "Panel", "size": [100, 100], "children": [
      {"type": "Button", "name": "Button_)" + std::to_string(i) + R"(", "size": [80, 40], "title": "OK"},
      {"type": "Image", "name": "Image_)" + std::to_string(i) + R"(", "size": [20, 20]}]})";
  }
  text += "]}";
  for (auto _ : state) {
    auto root = ui::LayoutReader::loadFromString(text);
    benchmark::DoNotOptimize(ui::LayoutReader::seekWidgetByName(root.get(), "Image_59"));
  }
  director().reset();
}
BENCHMARK(BM_BuildLayout)->Unit(benchmark::kMillisecond);

}  // namespace
