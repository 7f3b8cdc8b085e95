/*
 * Binds a key combination in GNOME by writing one custom shortcut entry at a fixed GSettings path
 * and adding that path to the list of custom shortcuts. Grabbing turns the combination into
 * accelerator text, looks for it among the other bindings, then writes and syncs; ungrabbing
 * undoes this only while the stored entry still holds that combination. Texts read back are parsed
 * into combinations before they are compared, since one shortcut can be spelled in several ways.
 * The settings are opened afresh in each call, and the object itself keeps only the command.
 */
#include "GnomeCustomKeybinding.h"

#include "DesktopEntry.h"

#include "Keysyms.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

// GIO names a field `signals`, which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")
#include <xkbcommon/xkbcommon.h>

#include <memory>

namespace {

const char* const mediaKeys = "org.gnome.settings-daemon.plugins.media-keys";
const char* const customKeybinding = "org.gnome.settings-daemon.plugins.media-keys.custom-keybinding";
const char* const customList = "custom-keybindings";

// Where GNOME keeps the shortcuts of the window manager, the shell and its settings
// daemon: a combination bound in any of them is GNOME's.
const char* const gnomeKeySchemas[] = {
    "org.gnome.desktop.wm.keybindings", "org.gnome.shell.keybindings", "org.gnome.mutter.keybindings",
    "org.gnome.mutter.wayland.keybindings", mediaKeys,
};

// Lets unique_ptr drop the GObject reference on every return path.
struct Unref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
using Settings = std::unique_ptr<GSettings, Unref>;

// Nothing where the schema is not installed (GSettings would abort on it).
Settings openSchema(const char* id, const char* path = nullptr)
{
    // The default source is borrowed, so it is not released here; the schema looked up below is an
    // owned reference and is.
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (!source)
        return nullptr;
    GSettingsSchema* schema = g_settings_schema_source_lookup(source, id, TRUE);
    if (!schema)
        return nullptr;
    // The new object holds its own reference to the schema, which is why ours can go right after.
    // A null path suits schemas with a fixed path; the custom shortcut schema is used at many
    // paths and needs one given.
    Settings settings(g_settings_new_full(schema, nullptr, path));
    g_settings_schema_unref(schema);
    return settings;
}

QStringList strings(GSettings* settings, const char* key)
{
    QStringList list;
    gchar** values = g_settings_get_strv(settings, key);
    for (gchar** value = values; value && *value; ++value)
        list << QString::fromUtf8(*value);
    g_strfreev(values);
    return list;
}

void setStrings(GSettings* settings, const char* key, const QStringList& list)
{
    // Owns the UTF-8 text that the pointers below refer to, so it has to live until the list has
    // been set.
    std::vector<QByteArray> bytes;
    for (const QString& value : list)
        bytes.push_back(value.toUtf8());
    std::vector<const gchar*> pointers;
    for (const QByteArray& value : bytes)
        pointers.push_back(value.constData());
    // GLib finds the end of the array by this null; an empty list is passed as the null alone.
    pointers.push_back(nullptr);
    g_settings_set_strv(settings, key, pointers.data());
}

// Every accelerator a schema's keys hold (a key holds one text or a list of them).
QStringList acceleratorsIn(GSettings* settings)
{
    QStringList found;
    GSettingsSchema* schema = nullptr;
    g_object_get(settings, "settings-schema", &schema, nullptr);
    gchar** keys = schema ? g_settings_schema_list_keys(schema) : nullptr;
    for (gchar** key = keys; key && *key; ++key) {
        GVariant* value = g_settings_get_value(settings, *key);
        // Values of other types are skipped. Strings that are no accelerators may be collected
        // too, and drop out later when combinationOf() cannot parse them.
        if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING))
            found << QString::fromUtf8(g_variant_get_string(value, nullptr));
        else if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING_ARRAY))
            found << [&] {
                QStringList list;
                const gchar** values = g_variant_get_strv(value, nullptr);
                for (const gchar** each = values; each && *each; ++each)
                    list << QString::fromUtf8(*each);
                // Only the array is ours; its strings belong to the variant. Hence g_free instead
                // of g_strfreev, and the texts are copied before the variant is released.
                g_free(values);
                return list;
            }();
        g_variant_unref(value);
    }
    g_strfreev(keys);
    if (schema)
        g_settings_schema_unref(schema);
    return found;
}

}  // namespace

QString GnomeCustomKeybinding::commandLine(const QString& program, const QStringList& arguments)
{
    QStringList words{DesktopEntry::execArgument(program)};
    for (const QString& argument : arguments)
        words.append(DesktopEntry::execArgument(argument));
    return words.join(u' ');
}

GnomeCustomKeybinding::GnomeCustomKeybinding(QString command) : m_command(std::move(command)) {}

bool GnomeCustomKeybinding::isOffered()
{
    // Both are needed: the first schema holds the list of paths, the second the entry each path
    // leads to.
    return openSchema(mediaKeys) && openSchema(customKeybinding, bindingPath.toUtf8().constData());
}

QString GnomeCustomKeybinding::acceleratorOf(QKeyCombination combination)
{
    const quint32 keysym = Keysyms::forKey(combination.key());
    char name[64];
    // The empty text tells grab() that GNOME cannot bind this key, and it answers Unsupported.
    if (!keysym || xkb_keysym_get_name(keysym, name, sizeof name) <= 0)
        return {};
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    // The modifiers are written in a fixed order, so a combination gives the same text however it
    // was put together.
    QString text;
    if (modifiers & Qt::MetaModifier)
        text += QStringLiteral("<Super>");
    if (modifiers & Qt::ControlModifier)
        text += QStringLiteral("<Control>");
    if (modifiers & Qt::AltModifier)
        text += QStringLiteral("<Alt>");
    if (modifiers & Qt::ShiftModifier)
        text += QStringLiteral("<Shift>");
    return text + QString::fromLatin1(name);
}

std::optional<QKeyCombination> GnomeCustomKeybinding::combinationOf(const QString& accelerator)
{
    static const QRegularExpression modifier(QStringLiteral("^<([^>]*)>"));
    QString rest = accelerator.trimmed();
    Qt::KeyboardModifiers modifiers;
    // Takes one leading modifier off per round: "<Primary><Alt>t" yields Control, then Alt, and
    // leaves "t" as the key. An unknown modifier rejects the whole text, as skipping it would
    // report a different combination.
    for (QRegularExpressionMatch match = modifier.match(rest); match.hasMatch(); match = modifier.match(rest)) {
        const QString name = match.captured(1).toLower();
        if (name == u"alt" || name == u"mod1")
            modifiers |= Qt::AltModifier;
        else if (name == u"control" || name == u"ctrl" || name == u"primary" || name == u"ctl")
            modifiers |= Qt::ControlModifier;
        else if (name == u"shift" || name == u"shft")
            modifiers |= Qt::ShiftModifier;
        else if (name == u"super" || name == u"meta" || name == u"mod4")
            modifiers |= Qt::MetaModifier;
        else
            return std::nullopt;
        rest = rest.mid(match.capturedLength());
    }
    // An empty text or modifiers without a key, such as "<Super>", name no combination.
    if (rest.isEmpty())
        return std::nullopt;
    // Case is ignored, so "<Alt>SPACE" and "<Alt>space" give the same key.
    const xkb_keysym_t keysym = xkb_keysym_from_name(rest.toLatin1().constData(), XKB_KEYSYM_CASE_INSENSITIVE);
    const std::optional<Qt::Key> key = keysym == XKB_KEY_NoSymbol ? std::nullopt : Keysyms::keyFor(keysym);
    if (!key)
        return std::nullopt;
    return QKeyCombination(modifiers, *key);
}

KeyGrabber::Result GnomeCustomKeybinding::grab(QKeyCombination combination)
{
    const QString accelerator = acceleratorOf(combination);
    const Settings list = openSchema(mediaKeys);
    const Settings binding = openSchema(customKeybinding, bindingPath.toUtf8().constData());
    // 1. What GNOME cannot bind, or binds already to something of its own.
    if (accelerator.isEmpty() || !list || !binding)
        return Result::Unsupported;
    // Checked before the first write, so a refusal leaves the user's settings as they were.
    if (isTakenElsewhere(combination))
        return Result::Taken;
    // 2. The shortcut itself, then its place in GNOME's list of custom shortcuts (kept
    //    with whatever the user has there).
    const QByteArray name = QCoreApplication::translate("GnomeCustomKeybinding", "Lampstride: пошук віршів").toUtf8();
    g_settings_set_string(binding.get(), "name", name.constData());
    g_settings_set_string(binding.get(), "command", m_command.toUtf8().constData());
    g_settings_set_string(binding.get(), "binding", accelerator.toUtf8().constData());
    QStringList paths = strings(list.get(), customList);
    // The path is fixed, so grabbing another combination later overwrites the same entry, and the
    // path is listed just once.
    if (!paths.contains(bindingPath)) {
        paths << bindingPath;
        setStrings(list.get(), customList, paths);
    }
    // 3. Written before the answer: GNOME's settings daemon reads it from there.
    g_settings_sync();
    return Result::Grabbed;
}

void GnomeCustomKeybinding::ungrab(QKeyCombination combination)
{
    const Settings list = openSchema(mediaKeys);
    const Settings binding = openSchema(customKeybinding, bindingPath.toUtf8().constData());
    if (!list || !binding)
        return;
    gchar* bound = g_settings_get_string(binding.get(), "binding");
    // An entry that now holds another combination, or none, does not match and is left alone.
    // Comparing parsed values lets "<Primary>space" still match Control+Space.
    const bool ours = combinationOf(QString::fromUtf8(bound)) == combination;
    g_free(bound);
    if (!ours)
        return;
    QStringList paths = strings(list.get(), customList);
    // Only our path is taken out; the user's other shortcuts are written back in their order.
    paths.removeAll(bindingPath);
    setStrings(list.get(), customList, paths);
    // Resetting drops the stored values, so the keys fall back to the schema's defaults.
    for (const char* key : {"name", "command", "binding"})
        g_settings_reset(binding.get(), key);
    g_settings_sync();
}

bool GnomeCustomKeybinding::isTakenElsewhere(QKeyCombination combination)
{
    QStringList accelerators;
    // A schema that is not installed opens as null and is passed over.
    for (const char* id : gnomeKeySchemas)
        if (const Settings settings = openSchema(id))
            accelerators << acceleratorsIn(settings.get());
    // The user's other custom shortcuts.
    if (const Settings list = openSchema(mediaKeys)) {
        for (const QString& path : strings(list.get(), customList)) {
            // Our own entry does not count as taken; otherwise grabbing the same combination a
            // second time would be refused.
            if (path == bindingPath)
                continue;
            if (const Settings other = openSchema(customKeybinding, path.toUtf8().constData())) {
                gchar* bound = g_settings_get_string(other.get(), "binding");
                accelerators << QString::fromUtf8(bound);
                g_free(bound);
            }
        }
    }
    for (const QString& accelerator : accelerators)
        if (combinationOf(accelerator) == combination)
            return true;
    return false;
}
