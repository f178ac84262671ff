#pragma once

namespace setup {

// The menu program: a single copy per user and display, one window; always returns 0.
int WinMain();

// Before the application is made. The menu is drawn pixel for pixel on its background picture,
// and Qt's own scaling by the screen's density would draw its text at whole logical pixels
// stretched to the screen: 15 becomes 16 at 192 dpi. Without it a pixel is a screen pixel, and
// the menu takes back itself what the density did to its text.
void UseScreenPixels();

}  // namespace setup
