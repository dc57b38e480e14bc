// QClipboard's text.
#include "editor/ui/SystemClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace plimbo {

std::string SystemClipboard::Text() const {
    return QGuiApplication::clipboard()->text().toStdString();
}

void SystemClipboard::SetText(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

} // namespace plimbo
