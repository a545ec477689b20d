#include "sketch_view/draft_dlg.h"

#include "sketch_view/pixel_geometry.h"

#include "widgets/device_pixels.h"
#include "widgets/focus_frame.h"

#include "document/order_document.h"

#include "project/project.h"
#include "project/project_editor.h"
#include "printing/report_sources.h"
#include "sketch_view/size_dlg.h"
#include "sketch_view/sketch_painter.h"
#include "view/sketch_gestures.h"

#include <QCursor>
#include <QPaintEvent>
#include <QPainter>

namespace dalvex::ui {

namespace {

const QColor kSelection(222, 70, 95);
const QColor kHover(250, 180, 18);
const QColor kDragOutline(255, 100, 100);

} // namespace

DraftDlg::DraftDlg(const UiContext& context, QWidget* parent) : Panel(context, parent) {
    setAttribute(Qt::WA_OpaquePaintEvent); // the rendered picture covers the whole view
    setMouseTracking(true);
    // Reached by Tab like every other control; a click on it still takes the keyboard from the edits.
    setFocusPolicy(Qt::StrongFocus);
    // The dialog belongs to the main window rather than to the view: the view is disabled while the dialog is
    // open, and a disabled parent would disable the dialog too.
    sizeDlg_ = new SizeDlg(context, parent ? parent->window() : nullptr);
    sizeDlg_->hide();
    if (ctx_.screen) ctx_.screen->layout = &layout_;
    const OrderDocument* document = ctx_.document;
    connect(document, &OrderDocument::recalculated, this, &DraftDlg::orderChanged);
    connect(document, &OrderDocument::choicesChanged, this, &DraftDlg::redraw);
    connect(document, &OrderDocument::opened, this, &DraftDlg::clearPictureCaches);
    connect(document, &OrderDocument::viewChanged, this, [this] {
        redraw();
        updateCursor();
    });
}

DraftDlg::~DraftDlg() {
    delete sizeDlg_.data();
    if (ctx_.screen && ctx_.screen->layout == &layout_) ctx_.screen->layout = nullptr;
}

void DraftDlg::redraw() {
    layOut();
    update();
}

// Laid out as soon as the order, the view settings or the size change, so that hover tests and the info line
// always see the sketch as it is; the picture is rendered at the next paint.
void DraftDlg::layOut() {
    const DoorSketch& sketch = ctx_.project.sketch;
    layout_.currentDoor = shownDoor();
    const view::Placement place =
        view::placeInView(sketch, layout_.currentDoor, PixelRect{0, 0, width(), height()}, logicalDpiY());
    view::layOut(layout_, sketch, place.scale, place.origin);
    laidOutSize_ = size();
    forceRender_ = true;
}

int DraftDlg::shownDoor() const {
    return ctx_.document->view().currentDoor(ctx_.project.sketch.doorCount);
}

void DraftDlg::clearPictureCaches() {
    pictures_.clear();
    forceRender_ = true;
    update();
}

// The items moved: what is under the mouse is tested again in the new layout (a drag tests on release).
void DraftDlg::orderChanged() {
    redraw();
    if (!dragging_) hoverAfterRecalculation();
}

void DraftDlg::render() {
    const DoorSketch& sketch = ctx_.project.sketch;
    // The picture is kept from render to render: a new one of the view's size costs more than painting it.
    if (!fitsDevice(picture_, *this)) {
        picture_ = QImage(devicePixels(*this), QImage::Format_RGB32);
        picture_.setDevicePixelRatio(devicePixelRatio());
    }
    picture_.fill(Qt::white);
    QPainter p(&picture_);
    drawDoors(p, sketch, layout_,
              SketchStyle{ctx_.artwork, pictures_, ctx_.project.profileColor,
                          ctx_.document->view().showInsertSizes, logicalDpiY()});
    forceRender_ = false;
    ++renders_;
}

void DraftDlg::paintEvent(QPaintEvent* event) {
    if (!fitsDevice(picture_, *this) || forceRender_) render();
    QPainter p(this);
    // Only what was exposed: a drag step or a hover frame repaints a strip, not the whole picture.
    const QRect exposed = event->rect();
    p.drawImage(QRectF(exposed), picture_, devicePart(exposed, picture_.devicePixelRatio()));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    if (hasFocus()) drawFocusFrame(p, rect());

    if (dragging_) {
        p.setPen(QPen(kDragOutline, 3));
        p.drawRect(dragOutline());
        return;
    }

    const PixelRect sel = view::selectedInsertRect(layout_, ctx_.project.sketch, ctx_.editor.selection());
    if (!sel.isEmpty()) {
        const QRect r = toQRect(sel);
        p.setPen(QPen(kSelection, 3));
        p.drawRect(r.adjusted(1, 1, -2, -2));
        p.setPen(QPen(kSelection, 2));
        p.drawLine(r.topLeft(), r.bottomRight());
        p.drawLine(r.bottomLeft(), r.topRight());
    }
    if (!hoverRect_.isEmpty()) {
        p.setPen(QPen(kHover, 3));
        p.drawRect(toQRect(hoverRect_));
    }
}

bool DraftDlg::inputBlocked() const {
    return sizeDlg_ && sizeDlg_->isVisible();
}

void DraftDlg::hover(PixelPoint p) {
    const view::HoverHit hit = view::hoverTest(layout_, ctx_.project.sketch, p);
    hoverDoor_ = hit.door;
    if (!(hit.rect == hoverRect_)) {
        hoverRect_ = hit.rect;
        update();
        emit hoverChanged();
    }
    updateCursor();
}

// The frame and the info line describe what is under the mouse in the new layout, or nothing once the mouse
// is outside the view; the info line is told even when the rectangle stayed, as its sizes may have changed.
void DraftDlg::hoverAfterRecalculation() {
    layout_.clearHits();
    const view::HoverHit hit =
        mouseInside_ ? view::hoverTest(layout_, ctx_.project.sketch, mousePoint_) : view::HoverHit{};
    hoverRect_ = hit.rect;
    hoverDoor_ = hit.door;
    emit hoverChanged();
    updateCursor();
}

// Grabbing a hidden view sends it a resize event each time, of the same size.
void DraftDlg::resizeEvent(QResizeEvent* event) {
    if (size() != laidOutSize_) layOut();
    Panel::resizeEvent(event);
}

void DraftDlg::leaveEvent(QEvent* event) {
    mouseInside_ = false;
    // The pointer went elsewhere: nothing of the sketch is under it any more. The context menu and a drag
    // keep what they act on.
    if (!menuOpen_ && !dragging_ && hoverDoor_ >= 0) {
        layout_.clearHits();
        hoverRect_ = PixelRect{};
        hoverDoor_ = -1;
        update();
        emit hoverChanged();
    }
    Panel::leaveEvent(event);
}

void DraftDlg::updateCursor() {
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (menuOpen_)
        shape = Qt::ArrowCursor;
    else if (ctx_.document->view().drawDividers)
        shape = Qt::CrossCursor;
    else if (layout_.cursorKind == 2)
        shape = Qt::SizeHorCursor;
    else if (layout_.cursorKind == 1)
        shape = Qt::SizeVerCursor;
    setCursor(shape);
}

void DraftDlg::putCursorAt(PixelPoint p) {
    QCursor::setPos(mapToGlobal(QPoint(p.x, p.y)));
}

void DraftDlg::openSizeDialog(PixelPoint p) {
    const SketchSelection& selected = ctx_.editor.selection();
    if (!selectedDivider(ctx_.project.sketch, selected) || !sizeDlg_) return;
    sizeDlg_->openFor(selected.dividerDoor, selected.dividerId, mapToGlobal(QPoint(p.x, p.y)));
}

void DraftDlg::drawForPrint(QPainter& painter, QRect& rect) {
    drawSketchForPrint(ctx_, painter, rect);
}

} // namespace dalvex::ui
