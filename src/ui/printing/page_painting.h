#pragma once
// The measures every printed page is drawn with, in one place so that the reports and the journal list do not
// each work out their points and fonts again.
#include <QFont>

namespace dalvex::ui::printing {

// Points of the device's resolution, in device units.
int points(int dpi, int pt);

// The page-number font, also used for the signature block and the information text: 12 points.
QFont pageFont(int dpi);

} // namespace dalvex::ui::printing
