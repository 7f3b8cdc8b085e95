#!/usr/bin/env bash
# Runs one of the fuzzers, built with clang by the build (fuzz_query_engine: typed text;
# fuzz_importers: translation files) for the given number of seconds. Any crash,
# hang, leak or sanitizer report fails the run.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "${1:?build folder}"
build="$(cd "$1" && pwd)"
seconds="${2:-60}"
target="${3:-fuzz_query_engine}"

# The build has made them (tests/fuzz/CMakeLists.txt); made here only when run alone.
if [ ! -x "$build/$target" ]; then
  cmake -S "$here/project" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug >/dev/null
  cmake --build "$build" >/dev/null
fi

corpus="$build/corpus-$target"
mkdir -p "$corpus"
case "$target" in
fuzz_query_engine)
  max_len=512
  i=0
  while IFS= read -r seed; do
    printf '%s' "$seed" > "$corpus/seed-$i"
    i=$((i + 1))
  done <<'SEEDS'
ів 3:16
1 Кор 13:4–7
пс 23:
«любов»
„віра“ і надія
ів ３:１６
Ів ٣:١٦,١٨; Рим ３:２３
Об’явлення 22:21
ісуса навина 1
ів 1234
ів 3:16—18,
бог є любов
Перше послання св. апостола Павла до коринтян 13:4-7
Ів3:16
II Тим 3:16
Юди 3
Iв 3:16
Іс 60:1–61:3
Ав 3:17
Матв 5-7
Третя книга Мойсеева 19:18
I. Коринтян 13:4
Посл. до Євреїв 11:1
Эфесян 2:8
Рим 3:23; Іс 53:5, 6
SEEDS
  printf 'любов\0Бог є любов, і любові' > "$corpus/seed-text"
  ;;
fuzz_importers)
  # One small file of each format, invented text.
  max_len=4096
  printf '\\id JHN Вигадане\n\\h Іван\n\\c 3\n\\s1 Заголовок\n\\p\n\\v 16 Слово \\w світ|strong="G1"\\w*,\\f + \\ft примітка\\f*\n\\q1 і \\add ще\\add*.\n\\v 17 Другий.\n\\c 4\n\\v 1 Третій \\x - \\xo 4:1\\x*вірш.\n' > "$corpus/seed-usfm"
  printf '<?xml version="1.0" encoding="UTF-8"?>\n<osis><osisText osisIDWork="INV"><header><work osisWork="INV"><title>Вигаданий</title></work></header>\n<div type="book" osisID="John"><chapter osisID="John.3"><verse osisID="John.3.16">Слово <note>примітка</note>світ.</verse>\n<verse sID="John.3.17"/>Другий<lb/>рядок.<verse eID="John.3.17"/></chapter></div></osisText></osis>\n' > "$corpus/seed-osis"
  printf '<XMLBIBLE biblename="Вигадана"><INFORMATION><identifier>INVZ</identifier></INFORMATION>\n<BIBLEBOOK bnumber="43" bname="Іван"><CHAPTER cnumber="3"><VERS vnumber="16">Слово<NOTE>н</NOTE> світ.</VERS><VERS vnumber="17">Другий<BR/>вірш.</VERS></CHAPTER></BIBLEBOOK></XMLBIBLE>\n' > "$corpus/seed-zefania"
  printf 'book_number\tbook_code\tchapter\tverse\ttext\n43\tJHN\t3\t16\tСлово світ.\n43\tJHN\t3\t17\tДругий вірш.\n' > "$corpus/seed-tsv"
  ;;
*)
  echo "unknown fuzzer $target" >&2
  exit 2
  ;;
esac

export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1
cd "$build"
"$build/$target" -max_total_time="$seconds" -timeout=10 -max_len="$max_len" \
  -print_final_stats=1 "$corpus" 2>&1 | tail -n 25
exit "${PIPESTATUS[0]}"
