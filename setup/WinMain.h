#pragma once

namespace setup {

// The menu program: a single copy per user and display, one window; always returns 0.
int WinMain();

}  // namespace setup
