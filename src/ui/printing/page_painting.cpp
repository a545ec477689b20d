// The points and the page font of the printed pages.
#include "printing/page_painting.h"

#include <algorithm>

namespace dalvex::ui::printing {

int points(int dpi, int pt) {
    return dpi * pt / 72;
}

QFont pageFont(int dpi) {
    QFont f(QStringLiteral("Times New Roman"));
    f.setPixelSize(std::max(1, points(dpi, 12)));
    f.setWeight(QFont::Normal);
    return f;
}

} // namespace dalvex::ui::printing
