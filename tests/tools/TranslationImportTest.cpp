// Translations from OSIS, Zefania, USFM and TSV files: what is kept (the 66 books,
// the words), what is left out and counted (other books, empty verses, notes,
// titles), and a table of bad files, each named at its place. Invented text only.

#include "TranslationImport.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

QStringList describe(const TranslationImport::Imported& imported)
{
    QStringList lines;
    for (const BibleTsv::Row& row : imported.rows)
        lines.append(QStringLiteral("%1 %2:%3 %4").arg(row.bookCode).arg(row.chapter).arg(row.verse).arg(row.text));
    return lines;
}

const QByteArray osis = R"(<?xml version="1.0" encoding="UTF-8"?>
<osis xmlns="http://www.bibletechnologies.net/2003/OSIS/namespace">
<osisText osisIDWork="INV" xml:lang="uk">
<header><work osisWork="INV"><title>Вигаданий переклад</title></work></header>
<div type="book" osisID="Gen">
<chapter osisID="Gen.1">
<title>Початок</title>
<verse osisID="Gen.1.1" sID="Gen.1.1"/>Спочатку був <w lemma="strong:H1">ранок</w>.<note>Примітка, що не є текстом.</note><verse eID="Gen.1.1"/>
<verse osisID="Gen.1.2" sID="Gen.1.2"/>¶ І <transChange type="added">був</transChange><lb/>вечір.<verse eID="Gen.1.2"/>
<verse osisID="Gen.1.3" sID="Gen.1.3"/>   <verse eID="Gen.1.3"/>
</chapter>
</div>
<div type="book" osisID="Tob"><chapter osisID="Tob.1"><verse osisID="Tob.1.1">Книга поза шістдесятьма шістьма.</verse></chapter></div>
<div type="book" osisID="John"><chapter osisID="John.3"><verse osisID="John.3.16">Бог є любов.</verse></chapter></div>
</osisText>
</osis>
)";

const QByteArray zefania = R"(<?xml version="1.0" encoding="utf-8"?>
<XMLBIBLE biblename="Invented Bible">
<INFORMATION><identifier>INVZ</identifier></INFORMATION>
<BIBLEBOOK bnumber="43" bname="John">
<CHAPTER cnumber="3">
<VERS vnumber="16">God is <STYLE css="b">love</STYLE>.<NOTE>a note</NOTE></VERS>
<VERS vnumber="17">Line one<BR art="x-nl"/>line two.</VERS>
<VERS vnumber="18"></VERS>
</CHAPTER>
</BIBLEBOOK>
<BIBLEBOOK bnumber="70" bname="Extra"><CHAPTER cnumber="1"><VERS vnumber="1">Outside.</VERS></CHAPTER></BIBLEBOOK>
<BIBLEBOOK bnumber="1" bname="Genesis"><CHAPTER cnumber="1"><VERS vnumber="1">In the beginning.</VERS></CHAPTER></BIBLEBOOK>
</XMLBIBLE>
)";

const QByteArray usfm = "\\id JHN Invented\n\\h Іван\n\\mt1 Євангеліє\n\\c 3\n\\s1 Розмова вночі\n"
                        "\\p\n\\v 16 Бог \\w полюбив|strong=\"G25\"\\w* світ,\\f + \\fr 3:16 \\ft примітка\\f*\n"
                        "\\q1 щоб кожен мав \\add життя\\add*.\n\\v 17 Другий вірш.\n"
                        "\\id TOB\n\\c 1\n\\v 1 Поза каноном.\n";

}  // namespace

TEST(TranslationImport, OsisZefaniaAndUsfmKeepTheWordsAndCountWhatIsLeftOut)
{
    const TranslationImport::Imported fromOsis = TranslationImport::readOsis(osis, "a.osis.xml");
    ASSERT_TRUE(fromOsis.error.isEmpty()) << qPrintable(fromOsis.error);
    EXPECT_EQ(describe(fromOsis), (QStringList{"GEN 1:1 Спочатку був ранок.", "GEN 1:2 І був вечір.", "JHN 3:16 Бог є любов."}));
    EXPECT_EQ(fromOsis.translation, "Вигаданий переклад");
    EXPECT_EQ(fromOsis.shortName, "INV");
    EXPECT_EQ(fromOsis.report.skippedBooks, QStringList{"Tob"});
    EXPECT_EQ(fromOsis.report.emptyVerses, 1);
    EXPECT_EQ(fromOsis.report.versesPerBook.value("GEN"), 2);

    const TranslationImport::Imported fromZefania = TranslationImport::readZefania(zefania, "z.xml");
    ASSERT_TRUE(fromZefania.error.isEmpty()) << qPrintable(fromZefania.error);
    EXPECT_EQ(describe(fromZefania),
              (QStringList{"GEN 1:1 In the beginning.", "JHN 3:16 God is love.", "JHN 3:17 Line one line two."}))
        << "in canonical order";
    EXPECT_EQ(fromZefania.translation, "Invented Bible");
    EXPECT_EQ(fromZefania.shortName, "INVZ");
    EXPECT_EQ(fromZefania.report.skippedBooks, QStringList{"Extra"});
    EXPECT_EQ(fromZefania.report.emptyVerses, 1);

    const TranslationImport::Imported fromUsfm = TranslationImport::readUsfm(usfm, "jhn.usfm");
    ASSERT_TRUE(fromUsfm.error.isEmpty()) << qPrintable(fromUsfm.error);
    EXPECT_EQ(describe(fromUsfm), (QStringList{"JHN 3:16 Бог полюбив світ, щоб кожен мав життя.", "JHN 3:17 Другий вірш."}));
    EXPECT_EQ(fromUsfm.report.skippedBooks, QStringList{"TOB"});

    for (const auto& [contents, format] : {std::pair{osis, TranslationImport::Format::Osis},
                                           std::pair{zefania, TranslationImport::Format::Zefania},
                                           std::pair{usfm, TranslationImport::Format::Usfm},
                                           std::pair{QByteArray("book_number\tbook_code\tchapter\tverse\ttext\n"),
                                                     TranslationImport::Format::Tsv}})
        EXPECT_EQ(TranslationImport::detect(contents), format);
    EXPECT_EQ(TranslationImport::detect("just some text"), std::nullopt);
}

TEST(TranslationImport, BadFilesAreRefusedNamingThePlace)
{
    const std::pair<TranslationImport::Format, QByteArray> cases[] = {
        {TranslationImport::Format::Osis, "<osis><osisText><verse osisID=\"Gen.1.1\">a</verse><verse"},
        {TranslationImport::Format::Osis, "<osis><osisText>\n<verse osisID=\"Gen.1.1\">a</verse>\n<verse osisID=\"Gen.1.1\">b</verse></osisText></osis>"},
        {TranslationImport::Format::Osis, "<osis><osisText>\n<verse osisID=\"Gen.99.1\">a</verse></osisText></osis>"},
        {TranslationImport::Format::Osis, "<osis><osisText>\n<verse osisID=\"Gen.one.1\">a</verse></osisText></osis>"},
        {TranslationImport::Format::Osis, "<osis><osisText></osisText></osis>"},
        {TranslationImport::Format::Zefania, "<XMLBIBLE><BIBLEBOOK bnumber=\"1\"><CHAPTER>\n<VERS vnumber=\"1\">a</VERS></CHAPTER></BIBLEBOOK></XMLBIBLE>"},
        {TranslationImport::Format::Usfm, "\\id GEN\n\\v 1 no chapter yet\n"},
        {TranslationImport::Format::Usfm, "\\id GEN\n\\c 1\n\\v 1 a\n\\v 1 b\n"},
        {TranslationImport::Format::Tsv, "book_number\tbook_code\tchapter\tverse\ttext\n1\tGEN\t1\tx\tслово\n"},
    };
    for (const auto& [format, contents] : cases) {
        const TranslationImport::Imported imported = TranslationImport::read(format, contents, "bad.file");
        EXPECT_TRUE(imported.rows.isEmpty()) << contents.constData();
        EXPECT_TRUE(imported.error.startsWith("bad.file")) << qPrintable(imported.error) << " / " << contents.constData();
    }
}
