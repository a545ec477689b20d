#pragma once
// The sketch layout's pixel points and rectangles as Qt's, and back.
#include "view/geometry_types.h"

#include <QPointF>
#include <QRect>

namespace dalvex::ui {

inline QRect toQRect(const PixelRect& r) {
    return {r.left, r.top, r.width(), r.height()};
}

inline PixelPoint toPixel(const QPointF& p) {
    const QPoint q = p.toPoint();
    return {q.x(), q.y()};
}

} // namespace dalvex::ui
