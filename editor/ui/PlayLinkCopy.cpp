// The settings' page address and the clipboard.
#include "editor/ui/PlayLinkCopy.h"

#include "editor/core/PlayLink.h"
#include "editor/ui/SystemClipboard.h"

#include <QSettings>

namespace plimbo {

std::string SettingsPageAddress() {
    const QSettings settings(kSettingsOrganisation, kSettingsApplication);
    const QString address = settings.value(kPageAddressKey).toString().trimmed();
    return address.isEmpty() ? kDefaultPageAddress : address.toStdString();
}

std::string CopyPlayLink(const Grid& grid) {
    const std::string link = PlayLink(SettingsPageAddress(), grid);
    SystemClipboard().SetText(link);
    return link;
}

} // namespace plimbo
