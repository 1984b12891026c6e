#!/usr/bin/env bash
# Writes the seed corpora into fuzz/corpus/<target>/. Each seed is a small hand-made input in the
# target's framing (see the comment at the top of each target); the fuzzer grows the rest.
# Run again after changing a framing, and commit the result.

set -euo pipefail
cd "$(dirname "$0")"

# UTF-16LE of a UTF-8 string.
u16() { printf '%s' "$1" | iconv -f UTF-8 -t UTF-16LE; }
# A raw code unit, lone surrogates included, e.g. unit D83D.
unit() { printf "\\x${1:2:2}\\x${1:0:2}"; }

seed() { # seed <target> <name>, content on stdin
    mkdir -p "corpus/$1"
    cat >"corpus/$1/$2"
}

rm -rf corpus/fuzz_filter corpus/fuzz_lines corpus/fuzz_address corpus/fuzz_candidates corpus/fuzz_tables

# fuzz_filter: byte 0 = initial length << 1 | mode, the initial text, then the typed units.
{ printf '\x01'; u16 "abcdefghijklmnopqrstuvwxyz-ABCDEFGHIJKLMNOPQRSTUVWXYZ0 ."; } | seed fuzz_filter every-letter
{ printf '\x01'; u16 "s't't''d'd''H'T'S'e'g'A'a'j'r'w'l'h'o'O'"; } | seed fuzz_filter every-apostrophe-row
{ printf '\x01'; u16 "'''s'"; } | seed fuzz_filter apostrophes-into-empty-text
{ printf '\x00'; u16 "s't''a b'"; } | seed fuzz_filter mode-off
{ printf '\x03'; u16 "ى'"; } | seed fuzz_filter alef-maksura-typed-on
{ printf '\x05'; unit D83D; unit DE00; u16 "'s'"; } | seed fuzz_filter after-surrogate-pair
{ printf '\x07'; u16 "ab'''"; } | seed fuzz_filter apostrophe-in-text-mode-on

# fuzz_lines: byte 0 = flags and cut count, the cut bytes, then the units cut into lines.
{ printf '\x02\x03\x02'; u16 $'ab\ncd efg'; } | seed fuzz_lines cut-text
{ printf '\x01\x01'; u16 $' \t\n\r '; } | seed fuzz_lines blank-lines
{ printf '\x81\x02'; u16 $' \u2028 '; } | seed fuzz_lines line-separator-bracketed
{ printf '\x83\x00\x00\x05'; u16 $'!\n\x1f z \n'; } | seed fuzz_lines empty-lines-bracketed
{ printf '\x40'; u16 "سلام"; } | seed fuzz_lines no-lines
{ printf '\x00'; } | seed fuzz_lines empty-text

# fuzz_address: byte 0 = wrap count, the wrap bytes, then the text's units.
{ printf '\x00'; u16 $'a b&c#d%e+f?g=h/i\r\nj~k.l_m-n%41'; } | seed fuzz_address reserved-ascii
{ printf '\x02\x03\x04'; u16 $'سلام عليكم\nمرحبا بكم'; } | seed fuzz_address wrapped-lines
{ printf '\x00'; unit D800; u16 "a"; unit DC00; unit D83D; unit DE00; } | seed fuzz_address lone-surrogates
{ printf '\x01\x01'; unit D83D; unit DE00; u16 "x"; } | seed fuzz_address pair-split-by-wrap
{ printf '\x01\x01'; u16 $' \n\t '; } | seed fuzz_address blank-text
{ printf '\x00'; unit FEFF; unit FFFE; unit 007F; unit 0000; unit 0085; unit 2028; } | seed fuzz_address odd-units
{ printf '\x01\x05'; u16 $'سلام\u00a0\u3000 👨\u200d👩\u200d👧\u200f\u061c١٢؟\u00ad\u2029'; } | seed fuzz_address invisible-characters

# fuzz_candidates: byte 0 = limit | earlier choice << 4, byte 1 = the dictionary's share - 1, then
# the typed word (its last third also Hunspell's proposals).
{ printf '\x07\x06'; u16 "سالام"; } | seed fuzz_candidates salam
{ printf '\x07\x06'; u16 "كِإتـاب"; } | seed fuzz_candidates kitab-with-harakat
{ printf '\x07\x06'; u16 "3ارابإ 7ابإبإ"; } | seed fuzz_candidates chat-digits
{ printf '\x03\x06'; unit D800; u16 "سالام"; unit DC00; } | seed fuzz_candidates lone-surrogates
{ printf '\x0f\x06'; printf 'ا%.0s' {1..40} | iconv -f UTF-8 -t UTF-16LE; } | seed fuzz_candidates many-vowels
{ printf '\x07\x06'; u16 "سالامabc كإتاب2"; } | seed fuzz_candidates mixed-scripts
# A dictionary that accepts almost nothing: the search runs into its bounds.
{ printf '\x0f\xff'; u16 "فعلعستإنعتهامانإيا"; } | seed fuzz_candidates long-word-few-accepted
# A known word, the person's earlier choice, and a frequent candidate (the table's).
{ printf '\x17\x06'; u16 "ياوم"; } | seed fuzz_candidates known-word-chosen-before
{ printf '\x07\x00'; u16 "بااد بعد"; } | seed fuzz_candidates every-word-accepted

# fuzz_tables: byte 0 = flags (bit 0: the whole file), then a table's bytes: the head of each
# committed table, a pair table's total line, and broken lines.
{ printf '\x01'; head -c 600 ../res/words/ar-frequencies.tsv; } | seed fuzz_tables word-counts
{ printf '\x01'; head -c 1200 ../res/words/ar-pairs.tsv; } | seed fuzz_tables word-pairs
{ printf '\x00'; printf 'في\tالبيت\t5\nفي\t\t40\nفي\tالبيت'; } | seed fuzz_tables cut-pair
{ printf '\x01'; printf 'سلام\t99999999999999999999\n\t\t\t\n\xff\xfe\t3\r\nسَلام\t2\n'; } | seed fuzz_tables broken-lines
# fuzz_session: byte 0 = length of the initial text, that text, then events: a typed key is
# 00 <modifiers> <unit, 2 bytes> <selection>, a named key 01 <index into Names | modifiers>
# <selection>, an answer for the word awaited 02 <count> then each proposal as <length> <letters>.
rm -rf corpus/fuzz_session
typed() { for c in "$@"; do printf '\x00\x00'; u16 "$c"; printf '\x00'; done; }
named() { printf '\x01'; printf "\\x$1"; printf '\x00'; }
answer() { printf '\x02\x02\x04\x00\x01\x02\x03\x05\x00\x01\x02\x03\x04'; }
{ printf '\x00'; typed k i t a; answer; typed b; named 00; typed s; answer; } | seed fuzz_session held-down-then-a-letter
{ printf '\x00'; typed k i t a; answer; typed b; named 00; named 02; answer; } | seed fuzz_session held-down-enter
{ printf '\x00'; typed k i t a b; answer; named 00; named 00; named 01; named 02; } | seed fuzz_session down-up-enter
{ printf '\x00'; printf '\x07\x05'; typed k i t a b; printf '\x02\x01\x03\x00\x01\x02\x01\x01'; typed ' '; } | seed fuzz_session replace-on-space
{ printf '\x02'; unit D800; unit DC00; typed s a l a m; answer; printf '\x05\x01'; typed "'"; printf '\x04'; } | seed fuzz_session surrogates-outside-deadline
