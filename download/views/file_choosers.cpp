#include <QFileDialog>
#include <QImageReader>

#include "download/views/download_context.h"

namespace kq {
namespace {

// Every format the image library reads, for the second filter.
QString allImagesFilter() {
    QStringList patterns;
    for (const QByteArray& suffix : QImageReader::supportedImageFormats())
        patterns << "*." + QString::fromLatin1(suffix);
    return "all images (" + patterns.join(' ') + ")";
}

}  // namespace

FileChoosers systemFileChoosers() {
    return {
        [](QWidget* owner) {
            return QFileDialog::getOpenFileNames(owner, {}, {}, "image files (*.bmp);;" + allImagesFilter());
        },
        [](QWidget* owner) { return QFileDialog::getOpenFileName(owner, {}, {}, "Firmware (*.bin)"); },
    };
}

}  // namespace kq
