"""The report that str must write, byte for byte, transcribed by hand."""

SAMPLE_HEX = ("CE 9F 7C CE BC CE B5 CE BB CE B1 CE BD CF 8C CE BA CF 85 CF 82 09 56 49 "
              "2A CE B1 CE B9 2E 2A CF 80 2E 2A CF 87 2E")
SAMPLE = bytes.fromhex(SAMPLE_HEX)

LINES = [
    b'string: "' + SAMPLE + b'"\n',
    b"index\trune\t\tchar\tbytes\n",
] + [line.encode("utf-8") for line in [
    "0 \tU+039F\t\t‘Ο’\tCE 9F\n",
    "2 \tU+007C\t\t‘|’\t7C\n",
    "3 \tU+03BC\t\t‘μ’\tCE BC\n",
    "5 \tU+03B5\t\t‘ε’\tCE B5\n",
    "7 \tU+03BB\t\t‘λ’\tCE BB\n",
    "9 \tU+03B1\t\t‘α’\tCE B1\n",
    "11\tU+03BD\t\t‘ν’\tCE BD\n",
    "13\tU+03CC\t\t‘ό’\tCF 8C\n",
    "15\tU+03BA\t\t‘κ’\tCE BA\n",
    "17\tU+03C5\t\t‘υ’\tCF 85\n",
    "19\tU+03C2\t\t‘ς’\tCF 82\n",
    "21\tU+0009\t\t‘\t’\t09\n",
    "22\tU+0056\t\t‘V’\t56\n",
    "23\tU+0049\t\t‘I’\t49\n",
    "24\tU+002A\t\t‘*’\t2A\n",
    "25\tU+03B1\t\t‘α’\tCE B1\n",
    "27\tU+03B9\t\t‘ι’\tCE B9\n",
    "29\tU+002E\t\t‘.’\t2E\n",
    "30\tU+002A\t\t‘*’\t2A\n",
    "31\tU+03C0\t\t‘π’\tCF 80\n",
    "33\tU+002E\t\t‘.’\t2E\n",
    "34\tU+002A\t\t‘*’\t2A\n",
    "35\tU+03C7\t\t‘χ’\tCF 87\n",
    "37\tU+002E\t\t‘.’\t2E\n",
]]

REPORT = b"".join(LINES)

# Figures that the transcription must agree with.
FIRST_ROW = bytes.fromhex("30 20 09 55 2B 30 33 39 46 09 09 E2 80 98 CE 9F E2 80 99 09 43 45 20 39 46 0A")
assert len(SAMPLE) == 38 and len(SAMPLE.decode("utf-8")) == 24
assert LINES[2] == FIRST_ROW
assert len(LINES) == 26 and len(REPORT) == 656
assert [len(line) for line in LINES[:2]] == [49, 23]
assert sorted(len(line) for line in LINES[2:]) == [22] * 10 + [26] * 14
assert " ".join(line.rsplit(b"\t", 1)[1].decode().strip() for line in LINES[2:]) == SAMPLE_HEX
assert b"\r" not in REPORT
# On a console every character is one UTF-16 unit.
assert len(REPORT.decode("utf-8").encode("utf-16-le")) // 2 == 532
