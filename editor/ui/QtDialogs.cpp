// QMessageBox and QInputDialog with the editor's texts.
#include "editor/ui/QtDialogs.h"

#include <QInputDialog>
#include <QMessageBox>

namespace plimbo {
namespace {

QString FromUtf8(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

SaveAnswer QtDialogs::AskYesNoCancel(const std::string& text, const std::string& title) {
    QMessageBox box(QMessageBox::Question, FromUtf8(title), FromUtf8(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent_);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return SaveAnswer::Yes;
    case QMessageBox::No:
        return SaveAnswer::No;
    default:
        return SaveAnswer::Cancel;
    }
}

bool QtDialogs::AskYesNo(const std::string& text, const std::string& title) {
    QMessageBox box(QMessageBox::Question, FromUtf8(title), FromUtf8(text),
                    QMessageBox::Yes | QMessageBox::No, parent_);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::string QtDialogs::AskText(const std::string& prompt, const std::string& title,
                               const std::string& proposed) {
    bool ok = false;
    const QString answer = QInputDialog::getText(parent_, FromUtf8(title), FromUtf8(prompt),
                                                 QLineEdit::Normal, FromUtf8(proposed), &ok);
    return ok ? answer.toStdString() : std::string();
}

void QtDialogs::ShowError(const std::string& text, const std::string& title,
                          const std::string& detail) {
    QMessageBox box(QMessageBox::Critical, FromUtf8(title), FromUtf8(text), QMessageBox::Ok,
                    parent_);
    if (!detail.empty()) {
        box.setDetailedText(FromUtf8(detail));
    }
    box.exec();
}

} // namespace plimbo
