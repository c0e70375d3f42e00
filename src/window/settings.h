// The choices that one run of the window leaves to the next: each a typed
// setting with its key and the value it reads as when none is stored, kept
// in one file. Adding a choice is adding a Setting below (and, for a new
// kind of value, its SettingValue).
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis_options.h"
#include "commands/intervals.h"

class QSettings;

namespace drainedf {

template <typename T>
struct Setting {
  const char* key;
  T fallback;  // when none is stored, or what is stored is not a T
};

inline const Setting<FlowUnit> kUnitSetting{"analysis/unit", FlowUnit::Inches};
inline const Setting<Season> kSeasonSetting{"analysis/season", Season{}};
// The first month of the years of the events and the intervals, 1 to 12.
inline const Setting<std::int64_t> kYearStartSetting{"analysis/yearStartMonth", 1};
inline const Setting<bool> kLogarithmicFlowAxisSetting{"charts/logarithmicFlowAxis", false};
// The files read last, newest first, as the bytes that name them.
inline const Setting<std::vector<std::string>> kRecentFilesSetting{"window/recentFiles", {}};
// The intervals: shown or not, and what they are asked with.
inline const Setting<bool> kIntervalsSetting{"intervals/on", false};
inline const Setting<double> kIntervalConfidenceSetting{"intervals/confidence",
                                                        IntervalOptions{}.confidence};
inline const Setting<std::int64_t> kIntervalReplicatesSetting{"intervals/replicates",
                                                              IntervalOptions{}.replicates};
inline const Setting<std::int64_t> kIntervalSeedSetting{"intervals/seed", IntervalOptions{}.seed};
// How the last measured record was imported (measured_choices.h): its columns
// by their headers (empty: found in the file), the order of its dates, its
// unit (empty: the header's), the drained area ("16 ha") and a missing code.
inline const Setting<std::string> kMeasuredDateColumnSetting{"measured/dateColumn", ""};
inline const Setting<std::string> kMeasuredTimeColumnSetting{"measured/timeColumn", ""};
inline const Setting<std::string> kMeasuredFlowColumnSetting{"measured/flowColumn", ""};
inline const Setting<std::string> kMeasuredDateOrderSetting{"measured/dateOrder", "ISO"};
inline const Setting<std::string> kMeasuredUnitSetting{"measured/flowUnit", ""};
inline const Setting<std::string> kMeasuredAreaSetting{"measured/area", ""};
inline const Setting<std::string> kMeasuredMissingSetting{"measured/missing", ""};

// How a kind of value is stored: Store gives what goes into the file, Load
// what comes back (nothing for a stored value that is not one).
template <typename T>
struct SettingValue;

template <>
struct SettingValue<bool> {
  static QVariant Store(bool on) { return on; }
  static std::optional<bool> Load(const QVariant& v) { return v.toBool(); }
};

// A whole number, a number and a text (a confidence, a seed, a column's
// name): what is stored must read as one whole.
template <>
struct SettingValue<std::int64_t> {
  static QVariant Store(std::int64_t n) { return QVariant::fromValue<qlonglong>(n); }
  static std::optional<std::int64_t> Load(const QVariant& v);
};

template <>
struct SettingValue<double> {
  static QVariant Store(double x) { return x; }
  static std::optional<double> Load(const QVariant& v);
};

template <>
struct SettingValue<std::string> {
  static QVariant Store(const std::string& text) { return QString::fromStdString(text); }
  static std::optional<std::string> Load(const QVariant& v) { return v.toString().toStdString(); }
};

template <>
struct SettingValue<FlowUnit> {
  static QVariant Store(FlowUnit unit) { return QString(UnitName(unit)); }
  static std::optional<FlowUnit> Load(const QVariant& v);
};

// "11-3": the first and the last month.
template <>
struct SettingValue<Season> {
  static QVariant Store(const Season& season);
  static std::optional<Season> Load(const QVariant& v);
};

template <>
struct SettingValue<std::vector<std::string>> {
  static QVariant Store(const std::vector<std::string>& texts);
  // The texts that are not empty.
  static std::optional<std::vector<std::string>> Load(const QVariant& v);
};

class Settings {
 public:
  // drainedf/drainedf.conf in the user's configuration folder (~/.config).
  static QString UserFile();

  // The settings kept in file. Only a regular file is read: where there is
  // something else (a named pipe, a folder, a device) or its folder cannot
  // be made, the settings are neither read nor written, they hold for this
  // run alone, and a note on standard error says why.
  explicit Settings(const QString& file = UserFile());
  ~Settings();
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  // Whether the settings are kept in the file.
  bool Kept() const { return file_ != nullptr; }

  template <typename T>
  T Get(const Setting<T>& setting) const {
    const QVariant stored = Value(setting.key);
    if (!stored.isValid()) return setting.fallback;
    return SettingValue<T>::Load(stored).value_or(setting.fallback);
  }

  template <typename T>
  void Set(const Setting<T>& setting, const T& value) {
    SetValue(setting.key, SettingValue<T>::Store(value));
  }

 private:
  QVariant Value(const char* key) const;
  void SetValue(const char* key, const QVariant& value);

  std::unique_ptr<QSettings> file_;  // none while the settings hold for this run alone
  QVariantMap run_;                  // the settings of this run alone
};

}  // namespace drainedf
