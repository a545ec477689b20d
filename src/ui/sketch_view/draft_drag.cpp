#include "sketch_view/draft_dlg.h"

// The sketch view's left-button gestures: a click splits or selects, a press on a divider or a joint
// between doors drags its outline, the release moves it.
#include "sketch_view/pixel_geometry.h"
#include "document/order_document.h"
#include "project/project.h"
#include "project/project_editor.h"
#include "view/sketch_gestures.h"

#include <QMouseEvent>

namespace dalvex::ui {

namespace {

// How far past its rectangle a 3-pixel outline may colour, with a pixel to spare.
constexpr int kOutlineOverhang = 3;

bool samePoint(PixelPoint a, PixelPoint b) {
    return a.x == b.x && a.y == b.y;
}

using view::kHitDivider;
using view::kHitFrame;

} // namespace

// The outline follows the mouse along the one direction the item can move in.
QRect DraftDlg::dragOutline() const {
    const QPoint shift =
        dragAcross_ ? QPoint(dragPoint_.x - startPoint_.x, 0) : QPoint(0, dragPoint_.y - startPoint_.y);
    return toQRect(dragRect_).translated(shift);
}

void DraftDlg::mouseMoveEvent(QMouseEvent* event) {
    if (inputBlocked() || menuOpen_) return;
    const PixelPoint p = toPixel(event->position());
    mousePoint_ = p;
    mouseInside_ = true;
    if (!dragging_) {
        hover(p);
        return;
    }
    const QRect before = dragOutline();
    if (limits_.contains(p))
        dragPoint_ = p;
    else
        putCursorAt(dragPoint_);
    // Only the outline moves: the strip it left and the one it covers now, with the 3-pixel pen's overhang.
    const QRect after = dragOutline();
    if (after != before)
        update(before.united(after).adjusted(-kOutlineOverhang, -kOutlineOverhang, kOutlineOverhang,
                                             kOutlineOverhang));
}

void DraftDlg::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || inputBlocked()) return;
    emit sketchClicked();
    const DoorSketch& sketch = ctx_.project.sketch;
    const PixelPoint p = toPixel(event->position());

    if (ctx_.document->view().drawDividers) {
        // The click draws where it can; anything else it does below, with nothing selected.
        const bool vertical = ctx_.document->view().dividersVertical;
        const view::SplitPlace at = view::splitPlace(layout_, sketch, p, vertical);
        if (at && ctx_.editor.apply(edit::Split{at.door, at.insertId, at.position, vertical})) {
            openSizeDialog(p);
            return;
        }
        ctx_.editor.clearSelection();
    }

    if (layout_.cursorKind != 0) {
        const auto [limits, dragRect] = view::beginDrag(layout_, sketch);
        if (!dragRect.isEmpty()) {
            ctx_.editor.clearSelection();
            dragging_ = true;
            dragAcross_ = layout_.cursorKind == 2;
            limits_ = limits;
            dragRect_ = dragRect;
            dragPoint_ = p;
            // The drag starts from the middle of the item, so the outline does not jump at the first move.
            if (dragAcross_)
                dragPoint_.x = dragRect.left + dragRect.width() / 2;
            else
                dragPoint_.y = dragRect.top + dragRect.height() / 2;
            startPoint_ = dragPoint_;
            putCursorAt(dragPoint_);
            forceRender_ = true;
            update();
            return;
        }
    }

    // A click selects the insert under it; a second click on the selected insert deselects it.
    const view::ItemAt hit = view::insertAt(layout_, sketch, p);
    const SketchSelection& selected = ctx_.editor.selection();
    const bool again = hit && selected.insertDoor == hit.door && selected.insertId == hit.id;
    if (!hit && view::selectedInsertRect(layout_, sketch, selected).isEmpty()) {
        ctx_.editor.clearSelection();
        return;
    }
    if (hit && !again)
        ctx_.editor.selectInsert(hit.door, hit.id);
    else
        ctx_.editor.clearSelection();
    update();
}

void DraftDlg::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !dragging_) return;
    dragging_ = false;
    const PixelPoint p = toPixel(event->position());
    if (!samePoint(dragPoint_, startPoint_)) {
        const DoorSketch& sketch = ctx_.project.sketch;
        // The whole drag is one operation, taken where the button is released (the cursor is held within the
        // limits while dragging; a release beyond them is refused by the move itself).
        // The dragged divider stays selected even when it could not move, so that its size can be typed.
        // A move that went through tested the hover in the new layout (`orderChanged`); a refused one leaves
        // the items where they were, and the hover is tested just above where the outline was let go.
        const view::DragMove move = view::dragMove(layout_, sketch, p);
        bool moved = false;
        if (move.kind == kHitFrame)
            moved = ctx_.editor.apply(edit::MoveJoint{move.leftDoor, move.growth}).recalculated;
        else if (move.kind == kHitDivider)
            moved = ctx_.editor.apply(edit::MoveDivider{move.door, move.dividerId, move.position}).recalculated;
        if (selectedDivider(sketch, ctx_.editor.selection())) openSizeDialog(p);
        if (!moved) {
            layout_.clearHits();
            hover(PixelPoint{dragPoint_.x, dragPoint_.y - 2});
        }
    }
    update();
}

} // namespace dalvex::ui
