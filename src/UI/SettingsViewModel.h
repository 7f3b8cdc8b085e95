#pragma once

#include "InsertionPreferences.h"
#include "ShortcutRecorder.h"
#include "TranslationsViewModel.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

class GlobalHotkeyManager;
class LoginItem;

// What the Settings window shows and edits: the insertion preferences, the login
// item, the shortcut (through its recorder) and the facts of the About tab.
class SettingsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by Settings")
    Q_PROPERTY(InsertionPreferences* preferences READ preferences CONSTANT)
    Q_PROPERTY(bool launchAtLogin READ launchAtLogin WRITE setLaunchAtLogin NOTIFY launchAtLoginChanged)
    Q_PROPERTY(ShortcutRecorder* recorder READ recorder CONSTANT)
    Q_PROPERTY(QString shortcutProblem READ shortcutProblem NOTIFY shortcutProblemChanged)
    Q_PROPERTY(QString hotkeyText READ hotkeyText NOTIFY hotkeyTextChanged)
    // Another program holds the configured combination: which works instead, or that none does.
    Q_PROPERTY(QString shortcutRefusal READ shortcutRefusal NOTIFY hotkeyTextChanged)
    Q_PROPERTY(QVariantList cheatSheet READ cheatSheet NOTIFY hotkeyTextChanged)
    // The desktop that would bind the shortcut for the program ("KDE", "GNOME") while
    // the user has not agreed; empty otherwise.
    Q_PROPERTY(QString desktopBindingOfferedBy READ desktopBindingOfferedBy NOTIFY hotkeyTextChanged)
    Q_PROPERTY(QVariantList formatKinds READ formatKinds CONSTANT)
    // The kind whose text is the user's own template (not a position in the list).
    Q_PROPERTY(int customFormatKind READ customFormatKind CONSTANT)
    Q_PROPERTY(QVariantList numberedStyles READ numberedStyles CONSTANT)
    Q_PROPERTY(QVariantList referencePositions READ referencePositions CONSTANT)
    Q_PROPERTY(TranslationsViewModel* translations READ translations CONSTANT)
    Q_PROPERTY(QString version READ version CONSTANT)
    // Why the settings are not being saved (a read-only folder); empty while they are.
    Q_PROPERTY(QString saveProblem READ saveProblem NOTIFY saveProblemChanged)
    Q_PROPERTY(QString author READ author CONSTANT)

public:
    struct Services {
        InsertionPreferences& preferences;
        GlobalHotkeyManager& hotkey;
        ShortcutRecorder::Services recorder;
        LoginItem& loginItem;
        std::function<void()> showOnboarding;
        TranslationsViewModel* translations;  // the installed ones, the one in use, adding one
        QString version;  // empty when unknown
        std::function<std::optional<QString>()> saveProblem = {};
    };

    explicit SettingsViewModel(const Services& services, QObject* parent = nullptr);

    InsertionPreferences* preferences() const { return &m_services.preferences; }
    bool launchAtLogin() const { return m_launchAtLogin; }
    void setLaunchAtLogin(bool enabled);
    ShortcutRecorder* recorder() { return &m_recorder; }
    QString shortcutProblem() const { return m_shortcutProblem; }
    QString hotkeyText() const { return m_hotkeyText; }
    QString shortcutRefusal() const;
    QString saveProblem() const;
    QString desktopBindingOfferedBy() const;
    Q_INVOKABLE void bindInDesktop();
    QVariantList cheatSheet() const;
    QVariantList formatKinds() const;
    // The row of `kind` in formatKinds (the menu's order is not the kinds' values).
    Q_INVOKABLE static int formatKindRow(int kind);
    static int customFormatKind() { return static_cast<int>(FormatKind::Custom); }
    QVariantList numberedStyles() const;
    QVariantList referencePositions() const;
    TranslationsViewModel* translations() const { return m_services.translations; }
    QString version() const;
    QString author() const;

    // The current shortcut's text, or "не задано".
    static QString currentHotkeyText(GlobalHotkeyManager& hotkey);
    // The custom template with the sample verse of `translation` (its short name) put in.
    Q_INVOKABLE static QString customTemplateExample(const QString& templateText, const QString& translation = QString());
    Q_INVOKABLE static QString formatExample(int kind);
    // Appends a token to the custom template, storing it at once.
    Q_INVOKABLE void appendToTemplate(const QString& token);
    Q_INVOKABLE void showOnboarding();

signals:
    void launchAtLoginChanged();
    void shortcutProblemChanged();
    void hotkeyTextChanged();
    void saveProblemChanged();

private:
    Services m_services;
    ShortcutRecorder m_recorder;
    bool m_launchAtLogin = false;
    QString m_shortcutProblem;
    QString m_hotkeyText;
};
