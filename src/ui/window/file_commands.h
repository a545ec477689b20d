#pragma once
// What the project buttons, the recent files and the keyboard do with the order's files: open a file or a
// link, paste a link, save, save as, and the workbook and printing windows.
#include "document/ui_context.h"

#include <QObject>

class QMenu;
class QWidget;

namespace dalvex::ui {

class DlgPrint;

// FileCommands: the file commands of the main window, behind the top panel's project buttons and the shortcuts.
class FileCommands : public QObject {
    Q_OBJECT
public:
    // The dialogs and questions belong to `window`, so that they stay usable while the panels are locked.
    FileCommands(const UiContext& context, QWidget* window);
    ~FileCommands() override;

    // Asks for a file (or a pasted link) after settling the unsaved changes, and opens it.
    void openSketch();
    // "Вставить заявку": the order a link on the clipboard carries.
    void pasteSketchLink();
    // Writes the open file; an order never saved asks where, as "Сохранить как" does.
    void saveSketch();
    void saveSketchAs();
    // The recent files, and "Вставить заявку" under them; the caller shows the menu, which deletes itself.
    QMenu* recentFilesMenu(QWidget* parent);
    // Opens a recent file; one that is gone leaves the list.
    void openRecent(const QString& path);
    void showExport();
    void showPrint();

    // The print window, whose print command the main window sets.
    DlgPrint* printDialog() const { return print_; }

private:
    UiContext ctx_;
    QWidget* window_;
    DlgPrint* print_;
    DlgPrint* export_;
};

} // namespace dalvex::ui
