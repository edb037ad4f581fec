/*
 * Writes the title and message to the log and ignores the screen argument.
 */
#include "core/dialog_display.h"

#include "engine/core/log.h"

void DialogDisplay::ShowInformationDialog(const std::string& title, const std::string& msg,
                                          SDScreenList /*SDS*/) {
    engine::Log::Info("Information dialog: {} - {}", title, msg);
}
