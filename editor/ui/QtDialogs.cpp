// QMessageBox and QInputDialog with the editor's texts.
#include "editor/ui/QtDialogs.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QSpinBox>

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

std::optional<SizeChoice> QtDialogs::AskSize(const SizeChoice& current) {
    constexpr int kMaxSide = kMaxGridIndex + 1;
    QDialog box(parent_);
    box.setObjectName("SizeBox");
    box.setWindowTitle("Level size");
    auto* form = new QFormLayout(&box);
    auto spin = [&box](const char* name, int value) {
        auto* s = new QSpinBox(&box);
        s->setObjectName(name);
        s->setRange(1, kMaxSide);
        s->setValue(value);
        return s;
    };
    auto side = [&box](const char* name, const char* end, const char* start, GrowSide value) {
        auto* c = new QComboBox(&box);
        c->setObjectName(name);
        c->addItem(end);
        c->addItem(start);
        c->setCurrentIndex(value == GrowSide::End ? 0 : 1);
        return c;
    };
    QSpinBox* columns = spin("Columns", current.columns);
    QSpinBox* rows = spin("Rows", current.rows);
    QComboBox* columnSide =
        side("ColumnSide", "at the right", "at the left", current.horizontal);
    QComboBox* rowSide = side("RowSide", "at the bottom", "at the top", current.vertical);
    form->addRow("Columns", columns);
    form->addRow("Grow or shrink", columnSide);
    form->addRow("Rows", rows);
    form->addRow("Grow or shrink", rowSide);
    form->addRow(new QLabel(QString("A level has 1 to %1 columns and rows.").arg(kMaxSide), &box));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &box);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    form->addRow(buttons);
    if (box.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    auto sideOf = [](const QComboBox* c) { return c->currentIndex() == 0 ? GrowSide::End : GrowSide::Start; };
    return SizeChoice{columns->value(), rows->value(), sideOf(columnSide), sideOf(rowSide)};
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
