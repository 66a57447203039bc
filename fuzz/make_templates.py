#!/usr/bin/env python3
"""Writes the hand-made certificate templates: seeds of fuzz/corpus/fuzz_pdf_form (deep and
looping /Kids, object streams, many fields, the form fixtures) and the two templates of
fuzz/regressions/fuzz_pdf_form that once took the reader down (a form 35,000 /Kids deep, a page
content Flate-compressed three times that expands to GiBs, a field with 3,000 widgets, a field
20,000 levels below its top). QPDF is not instrumented, so the
fuzzer finds none of these shapes itself."""
import os, shutil, subprocess, tempfile, zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SEEDS = os.path.join(ROOT, "fuzz", "corpus", "fuzz_pdf_form")
REGRESSIONS = os.path.join(ROOT, "fuzz", "regressions", "fuzz_pdf_form")


def pdf(objects):
    """A PDF file of the objects (bodies, numbered from 1; object 1 is the catalog)."""
    out = bytearray(b"%PDF-1.7\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    return bytes(out)


def stream(data, filters=b""):
    return b"<< /Length %d %s>>\nstream\n" % (len(data), filters) + data + b"\nendstream"


FONT = b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"


def form(fields, widgets, extra=(), content=None):
    """Catalog 1, pages 2, page 3, font 4, content 5, then the field objects (from 6 on)."""
    annots = b" ".join(b"%d 0 R" % w for w in widgets)
    top = b" ".join(b"%d 0 R" % f for f in fields)
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [%s] /DA (/Helv 10 Tf 0 g) /DR << /Font << /Helv 4 0 R >> >> >> >>" % top,
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 5 0 R /Resources << /Font << /Helv 4 0 R >> >> /Annots [%s] >>" % annots,
        FONT,
        content or stream(b"BT /Helv 12 Tf 50 800 Td (Bescheinigung) Tj ET"),
    ]
    return pdf(objects + list(extra))


def text_field(name, y, parent=None, kids=None):
    parts = b"/T (%s)" % name
    if parent:
        parts += b" /Parent %d 0 R" % parent
    if kids is not None:
        return b"<< %s /Kids [%s] >>" % (parts, b" ".join(b"%d 0 R" % k for k in kids))
    return b"<< /FT /Tx %s /Type /Annot /Subtype /Widget /Rect [50 %d 300 %d] /P 3 0 R /DA (/Helv 10 Tf 0 g) /V (alt) >>" % (parts, y, y + 20)


def many_fields(count):
    fields = [text_field(b"f%d" % i, 700 - (i % 30) * 20) for i in range(count)]
    numbers = list(range(6, 6 + count))
    return form(numbers, numbers, fields)


def deep_kids(depth):
    """Fields 6 .. 6+depth-1 each the only kid of the one before; the last is a text widget."""
    objects = []
    for level in range(depth):
        number = 6 + level
        parent = number - 1 if level else None
        if level == depth - 1:
            objects.append(text_field(b"k", 600, parent))
        else:
            objects.append(text_field(b"k", 0, parent, kids=[number + 1]))
    return form([6], [6 + depth - 1], objects)


def looping_kids():
    """Two fields that are each other's kid, beside one ordinary text field."""
    objects = [text_field(b"a", 0, 7, kids=[7]), text_field(b"b", 0, 6, kids=[6]), text_field(b"c", 600)]
    return form([6, 8], [8], objects)


def parent_chain(levels):
    """A text widget listed as a top field, with `levels` fields above it by /Parent."""
    objects = [text_field(b"c", 600, 7)]
    for level in range(levels):
        number = 7 + level
        objects.append(b"<< /T (p) /Parent %d 0 R >>" % (number + 1) if level < levels - 1 else b"<< /T (p) >>")
    return form([6], [6], objects)


def many_widgets(count):
    """One text field with `count` widgets, each an annotation of the page."""
    kids = list(range(7, 7 + count))
    objects = [b"<< /FT /Tx /T (c) /Kids [%s] >>" % b" ".join(b"%d 0 R" % k for k in kids)]
    objects += [b"<< /Type /Annot /Subtype /Widget /Parent 6 0 R /Rect [50 600 300 620] /P 3 0 R >>"] * count
    return form([6], kids, objects)


def seven_fields():
    names = [b"datum", b"name", b"von_datum", b"von_zeit", b"bis_zeit", b"ort", b"datum2"]
    fields = [text_field(name, 700 - i * 40) for i, name in enumerate(names)]
    return form(list(range(6, 13)), list(range(6, 13)), fields)


def triple_flate(size=3 << 30):
    """A page content of `size` zero bytes, compressed with Flate three times over."""
    first = zlib.compressobj(9)
    chunk = bytes(1 << 24)
    packed = bytearray()
    for _ in range(size // len(chunk)):
        packed += first.compress(chunk)
    packed += first.flush()
    data = zlib.compress(zlib.compress(bytes(packed), 9), 9)
    content = stream(data, b"/Filter [/FlateDecode /FlateDecode /FlateDecode] ")
    return form([6], [6], [text_field(b"name", 600)], content)


def write(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def main():
    os.makedirs(SEEDS, exist_ok=True)
    shutil.copy(os.path.join(ROOT, "tests", "pdf", "form.pdf"), os.path.join(SEEDS, "form.pdf"))
    shutil.copy(os.path.join(ROOT, "devserver", "assets", "template_personal_certificate.pdf"),
                os.path.join(SEEDS, "certificate.pdf"))
    write(SEEDS, "seven-fields.pdf", seven_fields())
    write(SEEDS, "many-fields.pdf", many_fields(60))
    write(SEEDS, "deep-kids.pdf", deep_kids(30))  # within the 32 levels a form may have
    write(SEEDS, "looping-kids.pdf", looping_kids())
    write(SEEDS, "deep-parents.pdf", parent_chain(20))
    write(SEEDS, "many-widgets.pdf", many_widgets(40))
    write(SEEDS, "no-form.pdf", form([], [], []).replace(b"/Fields []", b""))
    write(SEEDS, "flate-content.pdf", form([6], [6], [text_field(b"name", 600)],
                                           stream(zlib.compress(b"BT /Helv 12 Tf 50 800 Td (x) Tj ET" * 20), b"/Filter /FlateDecode ")))
    # Object streams and a cross-reference stream, as newer writers save a form.
    with tempfile.TemporaryDirectory() as work:
        for source, name in [("seven-fields.pdf", "seven-fields-objstm.pdf"), ("deep-kids.pdf", "deep-kids-objstm.pdf")]:
            target = os.path.join(work, name)
            subprocess.run(["qpdf", "--deterministic-id", "--object-streams=generate", os.path.join(SEEDS, source), target], check=True)
            shutil.copy(target, os.path.join(SEEDS, name))
    # The large ones in compressed object streams: the same shapes in small files.
    with tempfile.TemporaryDirectory() as work:
        for name, data in [("deep-kids-35000.pdf", deep_kids(35000)), ("widgets-3000.pdf", many_widgets(3000)),
                           ("parent-chain-20000.pdf", parent_chain(20000))]:
            write(work, name, data)
            subprocess.run(["qpdf", "--deterministic-id", "--object-streams=generate", "--compression-level=9",
                            os.path.join(work, name), os.path.join(REGRESSIONS, name)], check=True)
    write(REGRESSIONS, "triple-flate-3gib.pdf", triple_flate())


if __name__ == "__main__":
    main()
