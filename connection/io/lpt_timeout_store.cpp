#include "connection/io/lpt_timeout_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <system_error>

#include "connection/io/os_reason.h"

namespace kq {
namespace {

// 0 when `file` can be written (created if missing, with its folders), else
// the errno. A missing file is not left behind by the check.
int writableError(const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) return errno;
        ::close(fd);
        return 0;
    }
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) return ec.value();
    }
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    ::close(fd);
    ::unlink(file.c_str());
    return 0;
}

// False when the file exists and Qt cannot parse it. Qt keeps a parsed
// settings file cached by its path and reports a format error only on the
// parse that found it, so a second look at the same path would call it
// fine; a private copy is parsed afresh every time.
bool parsable(const QString& path) {
    QFile original(path);
    if (!original.exists()) return true;
    if (!original.open(QIODevice::ReadOnly)) return false;
    QTemporaryFile copy;
    if (!copy.open() || copy.write(original.readAll()) < 0) return false;
    copy.close();
    const QSettings probe(copy.fileName(), QSettings::IniFormat);
    return probe.status() == QSettings::NoError;
}

std::filesystem::path toPath(const QString& path) {
    return std::filesystem::path{path.toStdString()};
}

}  // namespace

int leadingDecimal(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace()) ++i;
    long long value = 0;
    for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i) {
        value = value * 10 + (text.at(i).unicode() - u'0');
        if (value > INT_MAX) return INT_MAX;
    }
    return static_cast<int>(value);
}

QString LptTimeoutStore::defaultFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/KQ/KQ-218XPrinterTool.ini");
}

std::expected<int, Outcome> LptTimeoutStore::readTimeout() const {
    if (const int err = writableError(toPath(filePath_)))
        return std::unexpected(Outcome::fail("PO_GSTR_CANT_CONFIGURE_PORT", osReason(err)));
    const QSettings store(filePath_, QSettings::IniFormat);
    if (store.status() != QSettings::NoError || !parsable(filePath_))
        return std::unexpected(
            Outcome::fail("PO_GSTR_CANT_CONFIGURE_PORT", "the settings file cannot be read"));
    return leadingDecimal(store.value(kTransmissionRetryTimeoutKey).toString());
}

Outcome LptTimeoutStore::writeTimeout(const QString& text) const {
    if (const int err = writableError(toPath(filePath_)))
        return Outcome::fail("PO_GSTR_CONFIG_PORT_ERROR", osReason(err));
    // Writing would replace the file with the part Qt could read, and what
    // it could not read (a newer or hand-edited file) would be lost.
    if (!parsable(filePath_))
        return Outcome::fail("PO_GSTR_CONFIG_PORT_ERROR", "the settings file cannot be read");
    QSettings store(filePath_, QSettings::IniFormat);
    store.setValue(kTransmissionRetryTimeoutKey, text);
    store.sync();
    if (store.status() != QSettings::NoError)
        return Outcome::fail("PO_GSTR_CONFIG_PORT_ERROR", "the settings file cannot be written");
    return Outcome::success();
}

}  // namespace kq
