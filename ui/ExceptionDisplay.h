#pragma once

// The exception display: how a failure that escapes a command or the start-up reaches the user.

#include "platform/Exceptions.h"

#include <QString>

#include <string>

class UserDialogs;

// The message with a "." appended when it is not empty and its last byte sorts after ".":
//   "abc" -> "abc."   "1/2" -> "1/2."   "a:" -> "a:."   "…ません" -> "…ません."   "" -> ""
//   "done." -> "done."   "(x)" -> "(x)"   "stop!" -> "stop!"   "a," -> "a,"   "a " -> "a "
//   "a\n" -> "a\n"   (a control character, a space and "!" to "." get none)
std::string ExceptionDisplayText(const std::string& message);

// Shows the failure's message by the rule above in the application's message box: the title as
// caption, the stop icon, one OK button, modal to the whole application.
void ShowException(UserDialogs& dialogs, const QString& title, const Exception& failure);
