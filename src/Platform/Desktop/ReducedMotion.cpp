/*
 * Works out whether to reduce motion from up to three sources, each of which answers yes, no or
 * nothing. animationsReduced asks the source of the desktop in use first, and a source with
 * nothing to say passes the question on, so that a plain "no" stays distinct from "not set". The
 * XSETTINGS reader walks a binary block by offsets and checks each against the size before it
 * reads there. With no answer at all, motion stays on.
 */
#include "ReducedMotion.h"

#include <QSettings>
#include <QStandardPaths>
#include <QtEndian>

// GIO names a field `signals`, which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

namespace ReducedMotion {

std::optional<bool> fromXSettings(const QByteArray& settings)
{
    // The layout: byte order (1), 3 unused, serial (4), count (4); then each setting:
    // type (1: 0 integer, 1 string, 2 colour), 1 unused, name length (2), the name padded
    // to 4, last-change serial (4), and its value (an integer: 4 bytes).
    const auto* data = reinterpret_cast<const uchar*>(settings.constData());
    const qsizetype size = settings.size();
    if (size < 12)
        return std::nullopt;
    const bool bigEndian = data[0] == 1;  // MSBFirst
    const auto u16 = [&](qsizetype at) { return bigEndian ? qFromBigEndian<quint16>(data + at) : qFromLittleEndian<quint16>(data + at); };
    const auto u32 = [&](qsizetype at) { return bigEndian ? qFromBigEndian<quint32>(data + at) : qFromLittleEndian<quint32>(data + at); };
    // Rounds up to a multiple of 4: 5 becomes 8, and 20 stays 20.
    const auto padded = [](qsizetype n) { return (n + 3) & ~qsizetype(3); };
    const quint32 count = u32(8);
    qsizetype at = 12;
    for (quint32 i = 0; i < count; ++i) {
        if (at + 4 > size)
            return std::nullopt;
        const uchar type = data[at];
        const qsizetype nameLength = u16(at + 2);
        const qsizetype nameAt = at + 4;
        // For Net/EnableAnimations (20 letters) as the first setting, at is 12, nameAt 16 and
        // valueAt 16 + 20 + 4 = 40, so the block needs 44 bytes.
        const qsizetype valueAt = nameAt + padded(nameLength) + 4;
        if (valueAt > size)
            return std::nullopt;
        const QByteArray name(reinterpret_cast<const char*>(data + nameAt), nameLength);
        qsizetype valueLength = 0;
        switch (type) {
        case 0:
            valueLength = 4;
            break;
        case 1:
            if (valueAt + 4 > size)
                return std::nullopt;
            valueLength = 4 + padded(u32(valueAt));
            break;
        case 2:
            valueLength = 8;
            break;
        default:
            // The length of an unknown type's value is unknown too, so the next setting cannot be
            // found.
            return std::nullopt;
        }
        if (valueAt + valueLength > size)
            return std::nullopt;
        if (type == 0 && name == "Net/EnableAnimations")
            return u32(valueAt) == 0;
        at = valueAt + valueLength;
    }
    return std::nullopt;
}

std::optional<bool> fromKdeGlobals(const QString& path)
{
    QSettings globals(path, QSettings::IniFormat);
    const QVariant factor = globals.value(QStringLiteral("KDE/AnimationDurationFactor"));
    if (!factor.isValid())
        return std::nullopt;
    bool ok = false;
    const double value = factor.toDouble(&ok);
    // A text that is not a number gives nothing rather than "no", so the caller goes on to
    // XSETTINGS.
    return ok ? std::optional<bool>(value == 0.0) : std::nullopt;
}

std::optional<bool> fromGnome()
{
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    // g_settings_new ends the program when the schema is not installed, and reading a missing key
    // does the same, so both are looked up first. TRUE searches the parent sources as well.
    GSettingsSchema* schema = source ? g_settings_schema_source_lookup(source, "org.gnome.desktop.interface", TRUE) : nullptr;
    if (!schema)
        return std::nullopt;
    std::optional<bool> reduced;
    if (g_settings_schema_has_key(schema, "enable-animations")) {
        GSettings* settings = g_settings_new("org.gnome.desktop.interface");
        reduced = !g_settings_get_boolean(settings, "enable-animations");
        g_object_unref(settings);
    }
    g_settings_schema_unref(schema);
    return reduced;
}

bool animationsReduced(const QString& currentDesktop, const std::function<std::optional<QByteArray>()>& xsettings)
{
    // XDG_CURRENT_DESKTOP may list several names: "ubuntu:GNOME" gives UBUNTU and GNOME, and the
    // second one matches.
    const QStringList desktops = currentDesktop.toUpper().split(u':', Qt::SkipEmptyParts);
    if (desktops.contains(QLatin1String("KDE"))) {
        const QString path = QStandardPaths::locate(QStandardPaths::GenericConfigLocation, QStringLiteral("kdeglobals"));
        if (const std::optional<bool> kde = path.isEmpty() ? std::nullopt : fromKdeGlobals(path))
            return *kde;
    }
    if (desktops.contains(QLatin1String("GNOME")) || desktops.contains(QLatin1String("UNITY"))) {
        if (const std::optional<bool> gnome = fromGnome())
            return *gnome;
    }
    if (xsettings) {
        if (const std::optional<QByteArray> blob = xsettings())
            if (const std::optional<bool> x = fromXSettings(*blob))
                return *x;
    }
    return false;
}

}  // namespace ReducedMotion
