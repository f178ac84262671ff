#pragma once

class QWidget;

// The top-level window of that object name; null when there is none.
QWidget* FormNamed(const char* name);
