#pragma once
// A headless engine with the interface systems installed, 20 frames a second so that
// times in the tests are whole frames.
#include "engine/testing/harness.h"
#include "engine/ui/systems.h"

#include <gtest/gtest.h>

namespace uitest {

inline engine::testing::HarnessOptions Options(std::int64_t stepMicros) {
    engine::testing::HarnessOptions o;
    o.stepMicros = stepMicros;
    return o;
}

class UiTest : public ::testing::Test {
  protected:
    static constexpr std::int64_t kStep = 50000;  // 0.05 s
    UiTest() : h(Options(kStep)) { engine::ui::InstallSystems(h.engine()); }
    engine::testing::Harness h;
};

}  // namespace uitest
