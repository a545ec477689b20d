#include "window/file_commands.h"

#include "dialogs/dlg_print.h"
#include "window/prompts.h"
#include "window/recent_files.h"
#include "window/sketch_files.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>

namespace dalvex::ui {

FileCommands::FileCommands(const UiContext& context, QWidget* window)
    : QObject(window), ctx_(context), window_(window) {
    setObjectName(QStringLiteral("fileCommands"));
    print_ = new DlgPrint(ctx_, DlgPrint::Mode::Print, window);
    export_ = new DlgPrint(ctx_, DlgPrint::Mode::Xml, window);
    print_->setObjectName(QStringLiteral("printDialog"));
    export_->setObjectName(QStringLiteral("exportDialog"));
}

// Without a window nothing else owns the two dialogs.
FileCommands::~FileCommands() {
    if (window_) return;
    delete print_;
    delete export_;
}

void FileCommands::openSketch() {
    if (!settleUnsavedChanges(ctx_, window_)) return;
    const QString path = prompts().openPath(window_, sketchFilter(), QStringLiteral("dlx"));
    if (path.isEmpty()) return;
    openSketchFileOrLink(ctx_, window_, path);
}

void FileCommands::pasteSketchLink() {
    if (!settleUnsavedChanges(ctx_, window_)) return;
    openSketchLink(ctx_, window_, QGuiApplication::clipboard()->text().trimmed());
}

void FileCommands::saveSketch() {
    ui::saveSketch(ctx_, window_);
}

void FileCommands::saveSketchAs() {
    ui::saveSketchAs(ctx_, window_);
}

QMenu* FileCommands::recentFilesMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QStringList files = recentFiles();
    for (const QString& file : files) {
        QAction* action = menu->addAction(QFileInfo(file).fileName());
        action->setToolTip(file);
        connect(action, &QAction::triggered, this, [this, file] { openRecent(file); });
    }
    menu->setToolTipsVisible(true);
    if (files.isEmpty()) menu->addAction(QStringLiteral("Нет последних файлов"))->setEnabled(false);
    // An order sent from the shop's page as a link, copied from a message or a mail.
    menu->addSeparator();
    menu->addAction(QStringLiteral("Вставить заявку"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V), this,
                    &FileCommands::pasteSketchLink);
    return menu;
}

void FileCommands::openRecent(const QString& path) {
    if (!settleUnsavedChanges(ctx_, window_)) return;
    if (!openSketchFile(ctx_, window_, path) && !QFileInfo::exists(path)) forgetFile(path);
}

void FileCommands::showExport() {
    export_->showCentred();
}

void FileCommands::showPrint() {
    print_->showCentred();
}

} // namespace dalvex::ui
