#pragma once

#include <QString>

// The ten translatable messages that several windows show. Empty until the main window's
// creation gives them their English texts; a language file may then replace them one by one.
extern QString Mesg1, Mesg2, Mesg3, Mesg4, Mesg5, Mesg6, Mesg7, Mesg8, Mesg9, Mesg10;

// Gives every entry its built-in English text, Mesg1 to Mesg10 in order.
void SetDefaultMessages();

// Replaces the entry named key ("Mesg1" .. "Mesg10") when value is not empty. Unknown keys and
// empty values change nothing: a translation that left a message blank keeps the English one.
void ReplaceMessage(const QString& key, const QString& value);

// The key of entry n (1..10) in the language file's [Messages] section.
QString MessageKey(int n);
