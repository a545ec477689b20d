#pragma once
// The panels' grey ink and the red of a control under the pointer (or of a refused value), shared by the
// panels, the insert size dialog and the pictures of the program's own buttons.
#include <QColor>

namespace dalvex::ui {

inline const QColor kPanelInk(76, 76, 76);
inline const QColor kHoverRed(250, 41, 41);

} // namespace dalvex::ui
