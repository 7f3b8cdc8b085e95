<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk_UA" sourcelanguage="uk_UA">
<context>
    <name>BibleDatabase</name>
    <message>
        <source>«%1» у файлі — не таблиця (%2); це не переклад</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>таблиця meta у файлі не має стовпців key і value; це не переклад</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>рядок має менше шести стовпців</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>рядок вірша не читається</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bible.db не знайдено поруч із програмою</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>переклад не відкрито</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BibleSearchService</name>
    <message>
        <source>базу віршів не відкрито</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Channel</name>
    <message>
        <source>не вдалося створити %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 — не тека</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>тека %1 належить іншому користувачеві</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>тека %1 відкрита іншим, і закрити її не вдалося</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ні XDG_RUNTIME_DIR, ні домашньої теки (HOME) — каналу для другого запуску ніде створити</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>відкриваю налаштування</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>показую або ховаю панель пошуку</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>показую панель пошуку</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChapterDemoView</name>
    <message>
        <source>Псалми 23</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>← назад</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message>
        <source>бази віршів немає</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл бази даних пошкоджений або не має потрібних таблиць</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>рядок бази даних не прочитався</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Використання:
  lampstride-cli parse ЗАПИТ [--json]
  lampstride-cli [--db ШЛЯХ|--translation ID] search ЗАПИТ [--json]
  lampstride-cli highlight ЗАПИТ ТЕКСТ [--other-forms] [--json]
  lampstride-cli [--db ШЛЯХ|--translation ID] text ЗАПИТ [--numbers|--no-numbers] [--style multiline|singleLine]
                 [--reference after|before] [--format ВИД] [--template ШАБЛОН]
  lampstride-cli import ФАЙЛ|МОДУЛЬ [--name НАЗВА] [--output ФАЙЛ] [--replace] [--force]
  lampstride-cli translations [--json]

  parse      що означає запит (посилання, книга, пошук слів…)
  search     вірші, які знаходить запит
  highlight  де слова запиту стоять у тексті (позиції в кодових одиницях UTF-16)
  text       текст, який вставив би Return на першому результаті, за налаштуваннями
             програми або параметрами; ВИД: textWithReference, referenceWithText,
             referenceOnSeparateLine, textOnly, custom. Код виходу 3: немає що вставити
  import     переклад із файла OSIS, USFM, Zefania чи TSV або з модуля SWORD у базу віршів;
             без --output — у $XDG_DATA_HOME/lampstride/translations/, шлях друкується;
             встановлений переклад замінює лише з --replace, інший файл — лише з --force,
             джерело й переклад, що постачається з програмою, — ніколи (коди виходу 4 і 5)
  translations  встановлені переклади (ID, назва, скорочення) і модулі SWORD, які можна імпортувати
  --translation  переклад за ID (типово той, що вибрано в програмі)
  --db       файл бази віршів замість перекладу
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>«%1» записано не в UTF-8 (назва файла в CP1251 чи Latin-1?) — перейменуйте файл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>після %1 потрібне значення</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>невідоме значення %1 для %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>невідомий параметр %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>запит нічого не знаходить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>перший результат — не вірш</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lampstride-cli: немає що вставити: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 — це сам файл, з якого імпортуємо</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 — переклад, що постачається з програмою; його не замінюємо</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 — не звичайний файл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 уже існує — щоб записати поверх нього, додайте --force</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 уже існує і це не переклад Lampstride — щоб записати поверх нього, додайте --force</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>переклад «%1» уже встановлено (%2) — щоб замінити його, додайте --replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Видалено залишок перерваного імпорту: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lampstride-cli: %1 — не звичайний файл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lampstride-cli: %1 завеликий для перекладу (%2 МБ; найбільше — %3 МБ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lampstride-cli: не вдалося прочитати %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lampstride-cli: %1 завеликий для перекладу</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lampstride-cli: %1 — не OSIS, не USFM, не Zefania і не TSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>«%1»: %2 віршів</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Книги поза 66 пропущено: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Порожніх віршів пропущено: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Встановлені переклади (%1):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  (не відкривається) %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Модулі SWORD:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>невідома команда %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>команда %1 очікує аргументів: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--other-forms має сенс лише для highlight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>параметри вставлення мають сенс лише для text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--translation має сенс лише для search і text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--db і --translation не разом</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>text друкує сам текст, без --json</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--name, --output, --replace і --force мають сенс лише для import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lampstride-cli: не вдалося відкрити базу віршів%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CliOutput</name>
    <message>
        <source>Посилання: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Книги: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Пошук слів: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Точний пошук: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Уривки: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Порожній запит</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CliTranslationImporter</name>
    <message>
        <source>Модулі SWORD не прочитано:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не вдалося імпортувати: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>невідома помилка</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ClipboardService</name>
    <message>
        <source>(список форматів)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DesktopSession</name>
    <message>
        <source>Сеанс X11: гаряча клавіша, фокус і Ctrl+V через X-сервер (xcb, XTest)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>гаряча клавіша — у налаштуваннях клавіатури %1 (з вашого дозволу)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>гарячу клавішу призначає робочий стіл — команда «lampstride --toggle»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сеанс Wayland: %1; %2; %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 відкриває пошук (комбінацію прив’язано в налаштуваннях %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>пошук відкриває команда «lampstride --toggle», якій %2 ще не призначив %1 — натисніть «Призначити в %2» у налаштуваннях Lampstride (lampstride --settings), і Lampstride запише її в налаштування клавіатури %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 просимо прив’язати через портал GlobalShortcuts (відповідь — нижче); інакше призначте %1 команді «lampstride --toggle»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Параметри → Клавіатура → Комбінації клавіш → Власні комбінації</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Системні параметри → Скорочення → Додати нове → Команда</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>налаштуваннях композитора (sway: bindsym Mod1+space exec lampstride --toggle)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>пошук відкриває команда «lampstride --toggle» — призначте їй %1 у %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Відкрити або сховати пошук Lampstride</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Портал GlobalShortcuts: пошук відкриває %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Портал GlobalShortcuts: %1 — лишається «lampstride --toggle»</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DoneStep</name>
    <message>
        <source>Усе готово!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lampstride живе в системному лотку (іконка книги) — там пошук, налаштування і цей вступ.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lampstride працює у фоні: пошук відкриває гаряча клавіша, а налаштування — команда lampstride --settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Гаряча клавіша</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>не задано</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Запускати при вході в систему</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Щоб пошук завжди був під рукою</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дозвіл на вставку</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>надано</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>надати зараз</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GlobalHotkeyManager</name>
    <message>
        <source>Користувач дозволив прив’язати гарячу клавішу в налаштуваннях %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Гаряча клавіша спрацювала</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2, тож пошук відкриває %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 не працює: %2. Оберіть іншу комбінацію в Налаштуваннях (або lampstride --settings).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Комбінацію %1 уже використовує %2 — пошук відкриває %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>інша програма</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Комбінацію %1 уже використовує інша програма — гаряча клавіша не працює</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Клавішу комбінації %1 не знайдено на цій клавіатурі — гаряча клавіша не працює</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GnomeCustomKeybinding</name>
    <message>
        <source>Lampstride: пошук віршів</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HotkeyStep</name>
    <message>
        <source>Відкривайте пошук однією комбінацією</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Панель пошуку з’являється поверх будь-якої програми — там, де ви зараз пишете.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не задано</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Працює! Саме так відкривається пошук.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Задайте комбінацію нижче</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Натисніть зараз, щоб перевірити</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Натисніть нову комбінацію, щоб перевірити</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>АБО</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Уже зайнято іншою програмою? Задайте свою:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Рідко зайняті:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Щоб комбінація працювала, її має знати %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Призначити в %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IniSettingsStore</name>
    <message>
        <source>Файл налаштувань %1 був пошкоджений: те, що вдалося прочитати, зберігається далі, а його копію як є збережено в %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл налаштувань %1 був пошкоджений, і копію не вдалося зберегти (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Налаштування не зберігаються: файл %1 не вдається записати (перевірте права на теку налаштувань). Зміни діятимуть лише до виходу з програми.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InsertionChoices</name>
    <message>
        <source>Кожен вірш окремим рядком</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Без абзаців (одним текстом)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Після тексту</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Перед текстом</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Текст + посилання</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Посилання + текст</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Посилання окремим рядком</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Тільки текст</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Власний шаблон</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>текст вірша</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Івана 3:16</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Івана</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InsertionPreferences</name>
    <message>
        <source>текст вірша</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Івана 3:16–17</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InsertionService</name>
    <message>
        <source> і ще %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вірш не вставлено: програма, з якої ви копіювали, не віддає вміст буфера обміну, тож його не вдалося б повернути. Скопіюйте щось інше або спробуйте ще раз</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вміст буфера обміну не вдалося прочитати (%1) — його власник не відповідає. Вірш не вставлено, щоб не втратити ваш буфер</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Власник буфера обміну не віддав %1 — ці формати не повернуться, решта повернеться</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Власник буфера обміну пропонує ще %1 форматів понад %2 — їх не збережено, вони не повернуться</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Синтетичне введення не дозволено — текст лишається в буфері</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>previousApp == nil — нема кому повертати фокус, текст лишається в буфері</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>previousApp виявився самим Lampstride — пропускаю вставку, щоб не зациклитись</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Активую %1 (pid %2) і чекаю підтвердження</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 активний — надсилаю %2 за 50мс</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не дочекався активації %1 за 0.6с — все одно пробую %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 не надіслано: %2 — текст лишається в буфері до відновлення</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вірш ніхто не прочитав з буфера обміну за %1 с після Ctrl+V — повертаю ваш буфер</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 прочитав вірш — повертаю буфер обміну за %2 мс</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KdeGlobalAccel</name>
    <message>
        <source>Відкрити або сховати пошук віршів</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LampstrideApp</name>
    <message>
        <source>Lampstride готовий: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 відкриває пошук</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>пошук відкриває %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>гаряча клавіша не працює</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Системного лотка немає — значка й меню не буде; %1, налаштування: lampstride --settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Запит «%1» з токеном активації від робочого столу</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LaunchAtLogin</name>
    <message>
        <source>Пошук і вставлення біблійних віршів</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MiniPanel</name>
    <message>
        <source>Введіть посилання чи слово…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NumbersDemoView</name>
    <message>
        <source>З номерами віршів</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Без номерів віршів</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OnboardingModel</name>
    <message>
        <source>Переклад </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>з перекладу %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>з перекладу «%1»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>з Біблії</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Знаходьте вірші %1 і вставляйте їх у будь-яку програму — не відволікаючись від роботи.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> — лишається %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Повернути %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OnboardingView</name>
    <message>
        <source>Пропустити</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Назад</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Почати</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Почати користуватися</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Далі</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Pasteboard</name>
    <message>
        <source>буфер обміну — через Qt</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PermissionStep</name>
    <message>
        <source>Дозвольте вставляти текст</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Щоб вставляти вірші в інші програми, Lampstride натискає за вас Ctrl+V — на Wayland на це потрібен дозвіл робочого столу. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Натисніть «Поділитися» у вікні, що відкриється: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Увімкніть «Дозволити віддалену взаємодію» і натисніть «Поділитися» у вікні, що відкриється: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>робочий стіл запам’ятає ваш вибір.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>цей робочий стіл не запам’ятовує вибору, тож спитає знову після кожного запуску Lampstride.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Щоб вставляти вірші в інші програми, Linux потрібен ваш дозвіл. Увімкніть Lampstride у списку, що відкриється.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Щоб вставляти вірші в інші програми, Lampstride натискає за вас Ctrl+V — через віртуальну клавіатуру композитора.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Щоб вставляти вірші в інші програми, Lampstride натискає за вас Ctrl+V — для цього X-сервер має дозволяти синтетичне введення (XTEST).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Запит на віддалене керування</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Віддалений робочий стіл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lampstride просить дозволу керувати клавіатурою.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дозволити відновлення в наступних сеансах</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Запам’ятати цей вибір</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дозволити віддалену взаємодію</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Скасувати</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Поділитися</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Цей композитор не дає віртуальної клавіатури, тож вибраний вірш лишається в буфері обміну — вставте його самі (Ctrl+V).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Поки XTEST вимкнено, вибраний вірш лишається в буфері обміну — вставте його самі (Ctrl+V). </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Щоб Lampstride вставляв сам, увімкніть XTEST у налаштуваннях X-сервера і почніть сеанс заново.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дати дозвіл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Відкрити системні параметри</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lampstride працює повністю офлайн і нічого не надсилає.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дозвіл надано — можна вставляти</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XTEST вимкнено — вставляти за вас Lampstride не може</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Чекаємо… дозвольте у вікні робочого столу</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Чекаємо… увімкніть Lampstride у списку</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дозвіл ще не надано</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PortalGlobalShortcuts</name>
    <message>
        <source>користувач відмовив</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>портал не створив сеанс</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>користувач не прив’язав комбінацію</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>портал не прив’язав комбінацію</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>робочий стіл не прив’язав комбінацію</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PortalRemoteDesktop</name>
    <message>
        <source>користувач відмовив</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>портал не зміг почати сеанс</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Портал RemoteDesktop: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>клавіатуру не дозволено</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Портал RemoteDesktop: введення дозволено</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Портал RemoteDesktop: введення дозволено до кінця цього запуску (версія 1 порталу не запам’ятовує дозволу)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>робочий стіл закрив сеанс введення</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>робочий стіл ще не відповів на запит дозволу вводити текст (портал RemoteDesktop)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>робочий стіл ще не дав дозволу вводити текст (портал RemoteDesktop: запиту ще не було); дозвіл можна дати на сторінці «Дозвіл» у вступі</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>робочий стіл не дозволив вводити текст (портал RemoteDesktop: %1); вірш лишається в буфері обміну — вставте його Ctrl+V. Робочий стіл спитає знову після перезапуску Lampstride</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>клавішу %1 не %2 (%3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>натиснуто</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>відпущено</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Портал RemoteDesktop: %1 — решту Ctrl+V не надіслано, натиснуті клавіші відпускаю</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+V — портал RemoteDesktop (дозвіл дає робочий стіл і пам’ятає його)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+V — портал RemoteDesktop версії 1 (дозвіл робочий стіл питає після кожного запуску)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PracticeStep</name>
    <message>
        <source>Спробуйте самі</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Натисніть %1, введіть %2 і натисніть %3 — вірш з’явиться в нотатці нижче.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>гарячу клавішу</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Мої нотатки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Мій улюблений вірш: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Спробуйте:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Чудово! Так само це працює в текстовому редакторі, нотатках, месенджері чи презентації.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Гаряча клавіша не спрацьовує? Відкрити пошук вручну</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QtPasteboard</name>
    <message>
        <source>Цей робочий стіл не приймає буфер обміну від вікна без фокуса: після вставки повертається лише текст, який був у буфері; інше (%1) не повернеться</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Попередній запуск Lampstride завершився, коли після вставки (%1) ще віддавав ваш попередній буфер обміну: робочий стіл міг лишити в буфері вірш замість вашого вмісту</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>час невідомий</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lampstride закривається, коли ще віддає ваш попередній буфер обміну після вставки: робочий стіл може лишити в буфері останній вставлений вірш</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>буфер обміну — через Qt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>буфер обміну — через Qt: ваш попередній вміст віддається вставці разом із віршем і повертається з пам’яті програми, бо композитор не приймає буфер від вікна без фокуса</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QuickOnboardingWindow</name>
    <message>
        <source>Знайомство з Lampstride</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>сторінка:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>гаряча клавіша на сторінці туру, натискань:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>вставка в нотатку туру:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>тур зменшено до %1 — екран менший за вікно</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QuickPanelWindow</name>
    <message>
        <source>панель має фокус клавіатури</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>панель без фокуса</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>рядки для «%1»: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResultRow</name>
    <message>
        <source>→ або повторний клік — відкрити весь розділ</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SearchMessages</name>
    <message>
        <source>Не вдалося визначити біблійну книгу</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вірш не знайдено</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Помилка бази даних</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Нічого не знайдено</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Перекладу немає — додайте його в Налаштуваннях</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SearchPanel</name>
    <message>
        <source>%1, ↑↓ — вірші, ← — назад</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Знайдено віршів: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Останні пошуки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Введіть біблійне посилання чи слово</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Пошук віршів</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Введіть біблійне посилання чи слово…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Знайдено віршів</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Знайдені вірші</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>← назад · Shift+↑↓ — кілька віршів</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>З номерами віршів</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Без номерів віршів</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SearchPanelController</name>
    <message>
        <source>Панель пересунуто — далі вона з’являтиметься там, де її залишили</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вставка ще триває — панель з’явиться, щойно вона закінчиться</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Довге утримання &apos;=&apos; — перемкнув формат номерів віршів</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Номери віршів: з номерами (і надалі)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Номери віршів: без номерів (і надалі)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+C перехоплено — копіюю вибраний результат</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Скопійовано</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SearchPanelState</name>
    <message>
        <source>помилка бази даних: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SearchResultRowsModel</name>
    <message>
        <source>розділ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>розділи</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>розділів</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>вірш</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>вірші</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>віршів</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2 — вставляться всі</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>…ще %1 — → відкрити весь розділ</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsViewModel</name>
    <message>
        <source>не задано</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Відкрити/закрити пошук</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Навігація по результатах</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вставити вибраний результат</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Скопіювати вибраний результат без вставки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Відкрити весь розділ вибраного вірша</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Повторний клік по вірші</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Теж відкрити його розділ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>← або Esc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>З розділу — назад до результатів</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Виділити кілька віршів (у результатах і в розділі)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>«слово» в лапках</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Шукати точне слово, без інших закінчень</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Очистити поле пошуку</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>↓ на порожньому полі</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Показати історію останніх запитів</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Клік на іконку книги</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Обрати формат вставки (з номерами / без)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Утримання «=»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Швидко перемкнути формат номерів віршів</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>© %1 Розробники Lampstride</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <source>Налаштування Lampstride</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Загальні</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Про Lampstride</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Запускати при вході в систему</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Гаряча клавіша</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Програми в Wayland не можуть самі перехоплювати клавіші. Lampstride запише %1 у налаштування клавіатури %2 — змінити чи прибрати її можна й там.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Призначити в %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вставка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Показувати номери віршів</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Стиль</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Посилання</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Формат</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Власний шаблон</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Шаблон, напр. «{text}» ({reference})</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Натисніть, щоб додати в кінець шаблону:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Приклад</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Переклад</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Текст Біблії</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>немає</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Перекладу ще немає — додайте його тут:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сховати</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Додати переклад…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вступ і підказки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Покроковий огляд можливостей Lampstride</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Показати вступ ще раз</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Швидкі клавіші</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Версія Lampstride</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Автор</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShortcutRecorder</name>
    <message>
        <source>клавіатура в записувача</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>записувач без клавіатури</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Натисніть комбінацію…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не задано</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShortcutRecorderControl</name>
    <message>
        <source>Прибрати гарячу клавішу</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShortcutValidator</name>
    <message>
        <source>меню вікна</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>перемикання мови введення</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>перемикання вікон</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>запуск програм</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>знімки екрана</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>розгортання вікна</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Цю комбінацію вже використовує </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Додайте хоча б одну з клавіш %1, %2 або %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 з літерою чи цифрою друкує спецсимвол — оберіть іншу, наприклад із %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>інша програма</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>канал %1 тримає програма іншого користувача — запит не передано</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>канал %1 тримає інша запущена програма, яка не відповідає</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>шлях каналу %1 задовгий</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SyntheticInput</name>
    <message>
        <source>Ctrl+V через X-сервер (XTest)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X-сервер не має розширення XTest — вставляти текст у інші програми неможливо; дозволу, який можна було б надати в налаштуваннях, на X11 немає</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TipDemo</name>
    <message>
        <source>пастир</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Тут стоятиме вірш зі словом пастир…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Тут — інший вірш, де є пастир…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>І тут пастир, у третьому вірші…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Перший вірш розділу…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Другий вірш розділу…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Третій вірш розділу…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Четвертий вірш розділу…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Перший вірш уривка…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5. Другий…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6. Третій…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>7. Четвертий…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TipInfo</name>
    <message>
        <source>Пошук за словом</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Введіть слово чи фразу — знайдені місця виділено жирним, кожен вірш показано повністю. Справа в полі — скільки віршів знайдено.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>вибір результату</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>або подвійний клік — вставити</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Розділ і кілька віршів</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>або ще один клік по вибраному — весь розділ вірша</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>виділити кілька віршів</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>вставити виділене</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>назад до результатів</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Номери віршів і діапазони</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Клік по іконці книги або утримання «=» вмикає вставку з номерами віршів.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>діапазон віршів</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>увесь розділ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Посилання — після чи перед текстом. Це, стиль і власний шаблон — у налаштуваннях.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Історія та клавіші</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>на порожньому полі — останні запити</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>скопіювати, не вставляючи</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>очистити поле</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Клік поза панеллю — закрити.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TipsStep</name>
    <message>
        <source>Пошук за словом</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Розділ і виділення</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Номери віршів</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Історія та клавіші</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>порада: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Корисні прийоми</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TranslationAdder</name>
    <message>
        <source>Шукаю модулі SWORD…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Модулі SWORD на цьому комп’ютері:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Модулів SWORD не знайдено (пакети sword-text-… або ~/.sword).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Додано</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Додати</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл OSIS, USFM чи Zefania…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Замінити</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Залишити встановлений</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TranslationLibrary</name>
    <message>
        <source>Переклад «%1» не відкривається (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Переклад «%1» не знайдено</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 — натомість «%2».</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Перекладу немає — додайте його в Налаштуваннях (Загальні → Переклад).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TranslationService</name>
    <message>
        <source>Переклад: «%1» (%2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TranslationServices</name>
    <message>
        <source>Додати переклад</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Переклади (*.xml *.osis *.usfm *.sfm *.tsv *.txt);;Усі файли (*)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TranslationsViewModel</name>
    <message>
        <source>немає</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Імпорт «%1»…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Переклад із такою назвою вже встановлено. Замінити його «%1»?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Встановлений переклад залишено як є.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TrayMenu</name>
    <message>
        <source>Відкрити пошук</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Як користуватися…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Налаштування…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вийти</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (%1 зайнято іншою програмою)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (%1 зайнято — гаряча клавіша не працює)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (%1 ще не призначено в %2 — див. Налаштування)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WaylandCentredPlacement</name>
    <message>
        <source>gtk_shell1: панель показується як діалог, і композитор ставить її посередині</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gtk_shell1 версії %1 застарий, щоб питати щоразу: панель ставить композитор</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WaylandDataControlPasteboard</name>
    <message>
        <source>буфер обміну — data-control</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WaylandKeyboardLayout</name>
    <message>
        <source>розкладки клавіатури композитора: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>без назв</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 — клавіші за їхніми місцями на американській клавіатурі</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>у сеансі немає клавіатури</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>композитор не дав розкладки клавіатури</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WaylandVirtualKeyboard</name>
    <message>
        <source>немає з&apos;єднання з композитором Wayland</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>композитор не дає віртуальної клавіатури (zwp_virtual_keyboard_manager_v1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>композитор відмовив у віртуальній клавіатурі</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>не вдалося скласти розкладку для віртуальної клавіатури (xkbcommon)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>не вдалося передати розкладку композитору</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>з&apos;єднання з композитором Wayland втрачено</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>вставляти нічим: %1 — вірш лишається в буфері обміну, вставте його Ctrl+V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+V — віртуальна клавіатура Wayland</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+V надіслати нічим (%1) — вірш лишатиметься в буфері обміну</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WaylandWindowSystem</name>
    <message>
        <source>вікно, що мало фокус</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WelcomeStep</name>
    <message>
        <source>Ласкаво просимо до Lampstride</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Біблія в один клік</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Переклад додано — можна шукати вірші.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Перекладу ще немає — додайте його, і можна шукати вірші:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Одна гаряча клавіша</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Пошук за словом</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вставка з посиланням</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>X11SyntheticInput</name>
    <message>
        <source>X-сервер не має розширення XTest</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>у розкладці клавіатури немає клавіші Ctrl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>у розкладці клавіатури немає клавіші Shift</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>у розкладці немає клавіші «v» і немає вільного коду клавіші, щоб її призначити</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>launcher</name>
    <message>
        <source>Lampstride уже працює — %s.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lampstride: не вдалося запустити %s: %s
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lampstride: програму lampstride-app не знайдено поруч із %s
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Lampstride працює в сеансі %s, а змінна %s порожня: дисплея немає.
Вірші можна шукати й без нього: lampstride-cli search &quot;Ів 3:16&quot;
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lampstride: не вдалося з&apos;єднатися з X-сервером %s
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lampstride уже працює, але не відповідає (%s). Закрийте його й запустіть знову.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lampstride: канал для другого запуску не відкрито (%s) — lampstride --toggle не діятиме
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
