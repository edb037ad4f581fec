/*
 * Both runners do the same step after each update: while the control is active and enabled, have
 * it write its circles, then put the returned pass on its effect.
 */
#include "play/magnifier_shader_runners.h"

#include "play/magnifier_shader_control.h"

namespace {

void RunFrame(MagnifyingGlassShaderControl* control) {
    if (!control || !control->isActiveAndEnabled())
        return;
    const int pass = control->SetMagnGlassShader();
    control->effect()->pass = pass;
}

}  // namespace

void MagnGlassShaderRunnerFast::LateUpdate() {
    RunFrame(MGSC.get());
}

void MagnGlassShaderRunnerNorm::LateUpdate() {
    RunFrame(MGSC.get());
}
