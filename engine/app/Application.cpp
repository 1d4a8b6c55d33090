#include "engine/app/Application.h"

#include "engine/app/Director.h"

namespace engine {
namespace {
Application* g_current = nullptr;
}  // namespace

Application::Application() {
  g_current = this;
  // Looked up at event time, so the events always reach the application that is current then.
  director().setOnEnterBackground([] {
    if (g_current) g_current->onEnterBackground();
  });
  director().setOnEnterForeground([] {
    if (g_current) g_current->onEnterForeground();
  });
}

Application::~Application() {
  if (g_current != this) return;
  g_current = nullptr;
  director().setOnEnterBackground(nullptr);
  director().setOnEnterForeground(nullptr);
}

Application* Application::current() { return g_current; }

}  // namespace engine
