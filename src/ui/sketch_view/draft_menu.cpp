#include "sketch_view/draft_dlg.h"

// The sketch view's context menu: the commands for the door under the mouse, then undo and redo.
#include "project/project.h"
#include "project/project_editor.h"
#include "widgets/qt_text.h"
#include "view/sketch_gestures.h"

#include <QContextMenuEvent>
#include <QMenu>

#include <tuple>

namespace dalvex::ui {

namespace {

using view::kHitDivider;
using view::kHitInsert;

} // namespace

std::vector<MenuEntry> DraftDlg::menuEntries() const {
    return contextMenuEntries(view::pointCommands(layout_, ctx_.project.sketch, hoverDoor_,
                                                  ctx_.editor.selection().copiedDoor));
}

void DraftDlg::fillContextMenu(QMenu& menu) const {
    for (const MenuEntry& e : menuEntries()) {
        if (e.command == 0) {
            menu.addSeparator();
            continue;
        }
        QAction* a = menu.addAction(qs(e.text));
        a->setData(e.command);
        a->setEnabled(e.enabled);
    }
    // The history closes the menu, naming the step undo and redo would take; greyed when there is none.
    menu.addSeparator();
    const ProjectEditor& editor = ctx_.editor;
    for (const auto& [command, text, step] :
         {std::tuple{kMenuUndo, QStringLiteral("Отменить"), editor.undoLabel()},
          std::tuple{kMenuRedo, QStringLiteral("Повторить"), editor.redoLabel()}}) {
        const bool enabled = !step.empty();
        QAction* a = menu.addAction(enabled ? text + QStringLiteral(": ") + qs(std::string(step)) : text);
        a->setData(command);
        a->setEnabled(enabled);
    }
}

void DraftDlg::contextMenuEvent(QContextMenuEvent* event) {
    if (inputBlocked() || hoverDoor_ < 0) return;
    menuOpen_ = true;
    menuPoint_ = PixelPoint{event->pos().x(), event->pos().y()};
    updateCursor();
    QMenu menu(this);
    fillContextMenu(menu);
    const QAction* chosen = menu.exec(event->globalPos());
    menuOpen_ = false;
    updateCursor();
    if (chosen) runMenuCommand(chosen->data().toInt(), menuPoint_);
}

void DraftDlg::runMenuCommand(int command, PixelPoint menuPoint) {
    const DoorSketch& sketch = ctx_.project.sketch;
    switch (command) {
    case kMenuCopyDoor:
        if (hoverDoor_ >= 0) ctx_.editor.copyDoor(hoverDoor_);
        break;
    case kMenuPasteDoor:
        ctx_.editor.apply(edit::PasteDoor{ctx_.editor.selection().copiedDoor, hoverDoor_});
        break;
    case kMenuAlignHorizontal:
    case kMenuAlignVertical:
        ctx_.editor.apply(edit::AlignDividers{hoverDoor_, command == kMenuAlignVertical});
        break;
    case kMenuUndo:
        ctx_.editor.apply(edit::Undo{});
        break;
    case kMenuRedo:
        ctx_.editor.apply(edit::Redo{});
        break;
    case kMenuDelete: {
        const view::Hit hit = layout_.hit;
        if (hit.door < layout_.visibleBegin() || hit.door >= layout_.visibleEnd(sketch.doorCount)) break;
        if (hit.kind == kHitInsert) {
            ctx_.editor.apply(edit::ClearMaterial{hit.door, hit.insertId});
        } else if (hit.kind == kHitDivider) {
            const view::ItemAt at = view::dividerAt(layout_, sketch, menuPoint);
            if (at) ctx_.editor.apply(edit::RemoveDivider{at.door, at.id});
        }
        break;
    }
    default:
        break;
    }
}

} // namespace dalvex::ui
