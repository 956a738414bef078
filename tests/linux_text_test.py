"""Station files with Linux (LF) line ends give the day files of their CR LF
forms, byte for byte; a CR LF file with stray LFs is read as before.

Each case writes two station files into a folder of its own, one with LF and
one with CR LF line ends (LFs inside quoted fields stay LFs in both), runs
qeln on each with the name and the final key on standard input, and compares
the two day files, the site line's name apart. The real records come from
tests/data.
"""
import pathlib
import subprocess

import pytest

from conftest import case_id

DATA = pathlib.Path(__file__).resolve().parent / "data"
EOL = "<EOL>"  # a line end in the templates below

SITE = ("Station,40,-105.08,1000,2,0,0,0" + EOL + "CalDate,DOY,Rs,Tx,Tn,U,Td" +
        EOL)
DAYS = ("6/29/98,180,25,30,15,2,10" + EOL +
        "6/30/98,181,26.3,31.2,14.6,1.8,9.4" + EOL)


def real_record(name):
    """A real record of tests/data as a template: its CR LF line ends."""
    return (DATA / name).read_bytes().decode("ascii").replace("\r\n", EOL)


# id: a station file in which EOL stands for each line end.
CASES = {
    "maricopa, 6575 days": real_record("azmet-maricopa.csv"),
    "fallon, 365 days": real_record("agrimet-fallon-2015.csv"),
    # The first LF (or CR) comes after the first 512-byte block, and after
    # the first 64 KiB read of the file.
    "first line of 700 bytes": ('"' + "Long site " * 70 + '",40,-105.08,1000,'
                                "2,0,0,0" + EOL + "CalDate" + EOL + DAYS),
    "first line of 70000 bytes": (" " * 40000 + '"' + "Long site " * 3000 +
                                  '",40,-105.08,1000,2,0,0,0' + EOL +
                                  "CalDate" + EOL + DAYS),
    "quoted fields hold LFs": ('"Fort\nCollins",40,-105.08,1000,2,0,0,0' +
                               EOL + "CalDate" + EOL +
                               '"6/29\n/98",180,25,30,15,2,10' + EOL +
                               '6/30/98,"181",26.3,"31.2\n",14.6,1.8,9.4' +
                               EOL),
    "blank fields, spaces and an unended last line": (
        SITE + " 6/29/98 , 180 ,25,30,15,2,10 " + EOL +
        "6/30/98,181,26.3,31.2,14.6,1.8,9.4"),
}


def run(qeln, folder, base_name):
    result = subprocess.run([qeln], cwd=folder, input=base_name + b"\r\r",
                            capture_output=True, timeout=120)
    day_file = folder / (base_name.decode() + ".day")
    return result, day_file.read_bytes() if day_file.exists() else None


def without_name(day_file, base_name):
    """The day file with the base name of its site line taken out."""
    return day_file.replace(b" " + base_name + b",", b" ,", 1)


@pytest.mark.parametrize("template", CASES.values(),
                         ids=[case_id(k) for k in CASES])
def test_lf_file_gives_the_day_file_of_its_cr_lf_form(qeln, tmp_path,
                                                      template):
    (tmp_path / "LF.csv").write_bytes(template.replace(EOL, "\n").encode())
    (tmp_path / "CRLF.csv").write_bytes(
        template.replace(EOL, "\r\n").encode())
    lf, lf_day = run(qeln, tmp_path, b"LF")
    crlf, crlf_day = run(qeln, tmp_path, b"CRLF")
    assert crlf.returncode == 0
    assert lf.returncode == 0
    assert crlf_day.count(b"\r\n") > 2, "the CR LF form has days"
    assert without_name(lf_day, b"LF") == without_name(crlf_day, b"CRLF")


# A file whose first line ends in CR LF keeps today's rules: an LF inside a
# field is dropped (text) and a line ended by LF alone runs on into the next.
STRAY = {
    "LF inside a field": (SITE.replace(EOL, "\r\n") +
                          "6/29/98,180,25,3\n0,15,2,10\r\n",
                          SITE.replace(EOL, "\r\n") +
                          "6/29/98,180,25,30,15,2,10\r\n"),
    "LF before a CR LF": (SITE.replace(EOL, "\r\n") +
                          "6/29/98,180,25,30,15,2,10\n\r\n",
                          SITE.replace(EOL, "\r\n") +
                          "6/29/98,180,25,30,15,2,10\r\n"),
    "a line ended by LF alone runs on into the next": (
        SITE.replace(EOL, "\r\n") + "6/29/98,180,25,30\n,15,2,10\r\n",
        SITE.replace(EOL, "\r\n") + "6/29/98,180,25,30,15,2,10\r\n"),
}


@pytest.mark.parametrize("stray, plain", STRAY.values(),
                         ids=[case_id(k) for k in STRAY])
def test_cr_lf_file_with_stray_lfs_is_read_as_before(qeln, tmp_path, stray,
                                                     plain):
    (tmp_path / "S.csv").write_bytes(stray.encode())
    (tmp_path / "P.csv").write_bytes(plain.encode())
    s, s_day = run(qeln, tmp_path, b"S")
    p, p_day = run(qeln, tmp_path, b"P")
    assert (s.returncode, p.returncode) == (0, 0)
    assert without_name(s_day, b"S") == without_name(p_day, b"P")
