#pragma once
// The help file "brevik.html" beside the program, one section per context number.
#include <QString>

#include "viewlogic/help_context.h"

namespace ui {

QString HelpFilePath();
// Tests point help at a file of their own.
void SetHelpFilePath(const QString& path);

// Opens the help file at "#topic-<context>" in the default browser, through a small
// page in the user's cache folder that forwards to the topic. Reports "Helpfile not
// found !" or "Help not available !" and returns false on failure.
bool ShowHelpTopic(viewlogic::HelpContext context);

}  // namespace ui
