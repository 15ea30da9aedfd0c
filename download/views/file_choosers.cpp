/*
 * Supplies the native file dialogs the Download pages open: a multi-select one for logos, offering
 * bitmaps first and then every readable image format, and a single-select one for firmware files.
 */
#include <QFileDialog>
#include <QImageReader>

#include "download/views/download_context.h"
#include "widgets/page_helpers.h"

namespace kq {
namespace {

// Every format the image library reads, for the second filter.
QString allImagesFilter() {
    QStringList patterns;
    // Each suffix such as png becomes one pattern, *.png, and the patterns are joined by spaces
    // inside the filter's parentheses.
    for (const QByteArray& suffix : QImageReader::supportedImageFormats())
        patterns << "*." + QString::fromLatin1(suffix);
    return uiText("PO_GSTR_FILTER_ALL_IMAGES") + " (" + patterns.join(' ') + ")";
}

}  // namespace

FileChoosers systemFileChoosers() {
    return {
        [](QWidget* owner) {
            return QFileDialog::getOpenFileNames(
                owner, {}, {}, uiText("PO_GSTR_FILTER_BMP_FILES") + " (*.bmp);;" + allImagesFilter());
        },
        [](QWidget* owner) {
            return QFileDialog::getOpenFileName(owner, {}, {},
                                                uiText("PO_GSTR_FILTER_FIRMWARE") + " (*.bin)");
        },
    };
}

}  // namespace kq
