#pragma once

// The program's start once the application object and the platform services exist: a running
// copy is brought to the front instead of starting a second one; otherwise the windows are made,
// the main window shows and the event loop runs until it closes. Returns the exit code, 0.
int WinMain();
