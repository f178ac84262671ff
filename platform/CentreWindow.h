#pragma once

class QShowEvent;
class QWidget;

namespace platform {

// Centres the window's client area on the free area of the screen it is on.
void CentreOnScreen(QWidget& window);
// For a window that centres itself at each showing: centres it when the show event is a new
// showing, and says so; a window brought back from the task bar is not shown anew.
bool CentreOnNewShowing(QWidget& window, const QShowEvent& event);
// Centres the window's client area on its owner's frame while the owner stands on the screen,
// else on the screen.
void CentreOnOwner(QWidget& window, const QWidget* owner);

}  // namespace platform
