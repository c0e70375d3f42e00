/*
 * Keeps typed settings in an INI file, or in a map in memory when the file cannot be used. The
 * constructor decides this once, and a null file_ stands for the map from then on: reading and
 * writing both branch on it. Each value passes through its SettingValue, whose Load returns
 * nothing for text that does not fit the type, and Get then uses the fallback.
 */
#include "window/settings.h"

#include <sys/stat.h>

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "window/path_text.h"

namespace drainedf {
namespace {

// Why the settings cannot be kept in file, or nothing when they can.
std::optional<QString> Unusable(const QString& file) {
  const QByteArray bytes = QFile::encodeName(file);
  struct stat st {};
  // stat looks at the file without opening it, so a named pipe cannot block the program here. It
  // follows links: a link to a regular file counts as one.
  if (::stat(bytes.constData(), &st) == 0) {
    if (S_ISREG(st.st_mode)) return std::nullopt;
    return "The settings file \"" + VisiblePath(file) + "\" is not a regular file";
  }
  // A missing file is no obstacle, since it can be created later; other errors, such as a folder
  // that may not be searched, are.
  if (errno != ENOENT)
    return "Cannot read the settings file \"" + VisiblePath(file) + "\": " + std::strerror(errno);
  const QString folder = QFileInfo(file).absolutePath();
  // Makes the missing parent folders too, and succeeds when the folder already exists.
  if (!QDir().mkpath(folder))
    return "Cannot make the settings folder \"" + VisiblePath(folder) + "\"";
  return std::nullopt;
}

}  // namespace

std::optional<std::int64_t> SettingValue<std::int64_t>::Load(const QVariant& v) {
  bool whole = false;
  const qlonglong n = v.toLongLong(&whole);
  // A text such as "12x" fails as a whole instead of being read as 12.
  if (!whole) return std::nullopt;
  return n;
}

std::optional<double> SettingValue<double>::Load(const QVariant& v) {
  bool number = false;
  const double x = v.toDouble(&number);
  if (!number) return std::nullopt;
  return x;
}

std::optional<FlowUnit> SettingValue<FlowUnit>::Load(const QVariant& v) {
  const QString name = v.toString();
  // The names must match exactly, as Store writes them; a changed UnitName would make stored units
  // unreadable.
  if (name == UnitName(FlowUnit::Millimetres)) return FlowUnit::Millimetres;
  if (name == UnitName(FlowUnit::Inches)) return FlowUnit::Inches;
  return std::nullopt;
}

QVariant SettingValue<Season>::Store(const Season& season) {
  return QString("%1-%2").arg(season.first).arg(season.last);
}

std::optional<Season> SettingValue<Season>::Load(const QVariant& v) {
  const QStringList months = v.toString().split('-');
  if (months.size() != 2) return std::nullopt;
  bool firstRead = false, lastRead = false;
  const int first = months[0].toInt(&firstRead), last = months[1].toInt(&lastRead);
  const auto isMonth = [](int m) { return m >= 1 && m <= 12; };
  // "11-3" passes, as a first month after the last wraps over the year's end. "13-2" fails the
  // range, and "11" has already failed for having one part.
  if (!firstRead || !lastRead || !isMonth(first) || !isMonth(last)) return std::nullopt;
  return Season{first, last};
}

QVariant SettingValue<std::vector<std::string>>::Store(const std::vector<std::string>& texts) {
  QVariantList stored;
  // Stored as bytes, not as QString, so file names that are not valid UTF-8 come back unchanged.
  for (const std::string& t : texts) stored << QByteArray::fromStdString(t);
  return stored;
}

std::optional<std::vector<std::string>> SettingValue<std::vector<std::string>>::Load(
    const QVariant& v) {
  std::vector<std::string> texts;
  for (const QVariant& item : v.toList()) {
    const QByteArray bytes = item.toByteArray();
    if (!bytes.isEmpty()) texts.push_back(bytes.toStdString());
  }
  // The result is a list even when nothing was read, so Get does not use the fallback once the key
  // is stored.
  return texts;
}

QString Settings::UserFile() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
         + "/drainedf/drainedf.conf";
}

Settings::Settings(const QString& file) {
  if (const auto why = Unusable(file)) {
    std::fprintf(stderr, "drainedf: %s; the settings of this run are not kept.\n",
                 why->toLocal8Bit().constData());
    // file_ stays null, which sends later reads and writes to run_.
    return;
  }
  file_ = std::make_unique<QSettings>(file, QSettings::IniFormat);
}

// Defined here because unique_ptr needs the full QSettings type to delete it, and the header only
// declares it.
Settings::~Settings() = default;

// The file is read afresh and written at once, as another run may share it.
QVariant Settings::Value(const char* key) const {
  // A key not yet set gives an invalid QVariant, which Get takes as nothing stored.
  if (!file_) return run_.value(key);
  file_->sync();
  return file_->value(key);
}

void Settings::SetValue(const char* key, const QVariant& value) {
  if (!file_) {
    run_.insert(key, value);
    return;
  }
  file_->setValue(key, value);
  file_->sync();
}

}  // namespace drainedf
