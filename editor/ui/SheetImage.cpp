// Loading the built-in sheet.
#include "editor/ui/SheetImage.h"

#include "sheet/SheetLayout.h"

#include <QImage>

namespace plimbo {

PixelSurface SurfaceFromImage(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    PixelSurface surface(rgb.width(), rgb.height(), kOpaque);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            surface.Set(x, y, kOpaque | line[x]);
        }
    }
    return surface;
}

QImage ImageOf(const PixelSurface& surface) {
    const QImage view(reinterpret_cast<const uchar*>(surface.Data()), surface.Width(),
                      surface.Height(), surface.Width() * static_cast<int>(sizeof(Pixel)),
                      QImage::Format_RGB32);
    return view.copy();
}

PixelSurface EmbeddedSheet() {
    const QImage image(kSheetResource);
    if (image.width() != kEditorSheetWidth || image.height() != kEditorSheetHeight) {
        throw std::runtime_error("the built-in sprite sheet is missing or not 80 x 160 pixels");
    }
    return SurfaceFromImage(image);
}

} // namespace plimbo
