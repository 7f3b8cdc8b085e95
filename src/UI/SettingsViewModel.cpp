/*
 * Puts the program's settings into a form QML can bind to and passes edits on to the services
 * behind them. The constructor takes a first reading and connects the services' signals; from then
 * on the shortcut text, the recorder's problem and the login switch are kept as copies, while the
 * save problem, the refusal and the desktop's offer are asked for at each read. A copy is updated
 * before its change signal goes out, so a binding that reads back at once gets the new value. The
 * preferences, hotkey manager and login item are held by reference and must outlive this object.
 */
#include "SettingsViewModel.h"

#include "GlobalHotkeyManager.h"
#include "LaunchAtLogin.h"
#include "InsertionPreferences.h"
#include "TranslationsViewModel.h"

#include <QDate>

#include <algorithm>

SettingsViewModel::SettingsViewModel(const Services& services, QObject* parent)
    : QObject(parent), m_services(services), m_recorder(services.recorder)
{
    // Each opening starts from the real login item and no stale problem.
    m_launchAtLogin = m_services.loginItem.isEnabled();
    m_hotkeyText = currentHotkeyText(m_services.hotkey);
    if (m_services.translations)
        m_services.translations->reload();
    // The recorder clears a problem by sending an empty text, so that is stored like any other.
    connect(&m_recorder, &ShortcutRecorder::problemChanged, this, [this](const QString& problem) {
        m_shortcutProblem = problem;
        emit shortcutProblemChanged();
    });
    // Runs for registration changes too, where the text may be the same: the refusal, the
    // desktop's offer and the cheat sheet share hotkeyTextChanged and are read again because of
    // it.
    const auto refresh = [this] {
        m_hotkeyText = currentHotkeyText(m_services.hotkey);
        emit hotkeyTextChanged();
    };
    connect(&m_services.hotkey, &GlobalHotkeyManager::shortcutChanged, this, refresh);
    connect(&m_services.hotkey, &GlobalHotkeyManager::registrationChanged, this, refresh);
    // A write that could not reach the disk shows after the change that tried it.
    for (auto changed : {&InsertionPreferences::includeVerseNumbersChanged, &InsertionPreferences::numberedStyleChanged,
                         &InsertionPreferences::numberedReferencePositionChanged, &InsertionPreferences::formatKindChanged,
                         &InsertionPreferences::customTemplateChanged})
        connect(&m_services.preferences, changed, this, &SettingsViewModel::saveProblemChanged);
    connect(&m_services.hotkey, &GlobalHotkeyManager::shortcutChanged, this, &SettingsViewModel::saveProblemChanged);
}

QString SettingsViewModel::saveProblem() const
{
    // The function may be left unset in Services, and calling an empty std::function throws. No
    // function and no problem both give an empty text.
    return m_services.saveProblem ? m_services.saveProblem().value_or(QString()) : QString();
}

void SettingsViewModel::setLaunchAtLogin(bool enabled)
{
    m_launchAtLogin = enabled;
    emit launchAtLoginChanged();
    // A change the system refused puts the switch back to the real state; that is a
    // change too and goes through here once more.
    if (!m_services.loginItem.setEnabled(enabled)) {
        const bool real = m_services.loginItem.isEnabled();
        // The test also ends the recursion. If true is refused while the real state is false, the
        // method runs again with false; should that be refused as well, the real state now equals
        // the request and nothing more happens.
        if (real != enabled)
            setLaunchAtLogin(real);
    }
}

QString SettingsViewModel::shortcutRefusal() const
{
    return m_services.hotkey.refusal().value_or(QString());
}

QString SettingsViewModel::desktopBindingOfferedBy() const
{
    return m_services.hotkey.desktopBindingOfferedBy().value_or(QString());
}

void SettingsViewModel::bindInDesktop()
{
    m_services.hotkey.bindInDesktop();
}

QString SettingsViewModel::currentHotkeyText(GlobalHotkeyManager& hotkey)
{
    const std::optional<QKeyCombination> current = hotkey.shortcuts().shortcut(GlobalHotkeyManager::shortcutName);
    return current ? GlobalShortcuts::displayText(*current) : tr("не задано");
}

QVariantList SettingsViewModel::cheatSheet() const
{
    // The first row carries the current shortcut, which is why the property is notified by
    // hotkeyTextChanged. The rest is fixed text, translated anew at each read.
    const std::pair<QString, QString> rows[] = {
        {m_hotkeyText, tr("Відкрити/закрити пошук")},
        {QStringLiteral("↑ / ↓"), tr("Навігація по результатах")},
        {QStringLiteral("Enter"), tr("Вставити вибраний результат")},
        {QStringLiteral("Ctrl+C"), tr("Скопіювати вибраний результат без вставки")},
        {QStringLiteral("→"), tr("Відкрити весь розділ вибраного вірша")},
        {tr("Повторний клік по вірші"), tr("Теж відкрити його розділ")},
        {tr("← або Esc"), tr("З розділу — назад до результатів")},
        {QStringLiteral("Shift + ↑ / ↓"), tr("Виділити кілька віршів (у результатах і в розділі)")},
        {tr("«слово» в лапках"), tr("Шукати точне слово, без інших закінчень")},
        {QStringLiteral("Esc"), tr("Очистити поле пошуку")},
        {tr("↓ на порожньому полі"), tr("Показати історію останніх запитів")},
        {tr("Клік на іконку книги"), tr("Обрати формат вставки (з номерами / без)")},
        {tr("Утримання «=»"), tr("Швидко перемкнути формат номерів віршів")},
    };
    QVariantList list;
    for (const auto& [key, description] : rows)
        list.append(QVariantMap{{"key", key}, {"description", description}});
    return list;
}

namespace {

// Pairs each enum value, as a number, with its title, in the order of the list given. T needs an
// InsertionChoices::title that accepts it.
template <class T>
QVariantList choices(const QList<T>& values)
{
    QVariantList list;
    for (T value : values)
        list.append(QVariantMap{{"value", static_cast<int>(value)}, {"title", InsertionChoices::title(value)}});
    return list;
}

}  // namespace

QVariantList SettingsViewModel::formatKinds() const
{
    return choices(InsertionChoices::allFormatKinds());
}

int SettingsViewModel::formatKindRow(int kind)
{
    // Kept in a local so that begin and end belong to the same list. The third kind in the list
    // gives 2, whatever its enum value; a kind not in the list gives −1.
    const auto kinds = InsertionChoices::allFormatKinds();
    const auto found = std::find(kinds.begin(), kinds.end(), static_cast<FormatKind>(kind));
    return found == kinds.end() ? -1 : int(found - kinds.begin());
}

QVariantList SettingsViewModel::numberedStyles() const
{
    return choices(InsertionChoices::allNumberedStyles());
}

QVariantList SettingsViewModel::referencePositions() const
{
    return choices(InsertionChoices::allReferencePositions());
}

QString SettingsViewModel::version() const
{
    return m_services.version.isEmpty() ? QStringLiteral("?") : m_services.version;
}

QString SettingsViewModel::author() const
{
    // The year is taken at each read, but the property is CONSTANT, so a text already bound does
    // not follow a change of year.
    return tr("© %1 Розробники Lampstride").arg(QDate::currentDate().year());
}

QString SettingsViewModel::customTemplateExample(const QString& templateText, const QString& translation)
{
    return InsertionChoices::fillWithSample(templateText, translation);
}

QString SettingsViewModel::formatExample(int kind)
{
    return InsertionChoices::example(static_cast<FormatKind>(kind));
}

void SettingsViewModel::appendToTemplate(const QString& token)
{
    // The token goes to the very end with nothing put between, wherever the user's cursor is: "a"
    // and then "b" make "ab". The setter gets the whole new text, not just the token.
    m_services.preferences.setCustomTemplate(m_services.preferences.customTemplate() + token);
}

void SettingsViewModel::showOnboarding()
{
    // The callback is optional; without one the call does nothing.
    if (m_services.showOnboarding)
        m_services.showOnboarding();
}
