#!/usr/bin/env python3
# Makes small form templates of the PDF layer's tests, written object by object. Run at
# development time only; the generated files are committed:
#   python3 make_font_forms.py
#
# checkbox_certificate_form.pdf  seven fields as a certificate template has them, but the fourth
#                                (position 3, the time the service began) is a check box.
# widths_form.pdf                two text fields 100 points wide and 18 high, each drawn at 10
#                                points: "breit" with /Mono, a Courier whose dictionary lists its
#                                widths (600 thousandths for every character from 32 to 255),
#                                "ohne" with /Cour, a Courier without widths.
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, objects):
    """objects: {number: bytes}, numbered from 1 without gaps; a classic cross-reference table."""
    out = bytearray(b'%PDF-1.7\n%\xe2\xe3\xcf\xd3\n')
    offsets = {}
    for number in sorted(objects):
        offsets[number] = len(out)
        out += b'%d 0 obj\n%s\nendobj\n' % (number, objects[number])
    start = len(out)
    size = max(objects) + 1
    out += b'xref\n0 %d\n0000000000 65535 f \n' % size
    for number in range(1, size):
        out += b'%010d 00000 n \n' % offsets[number]
    out += b'trailer\n<</Size %d/Root 1 0 R>>\nstartxref\n%d\n%%%%EOF\n' % (size, start)
    with open(os.path.join(HERE, name), 'wb') as file:
        file.write(out)
    print(name, len(out), 'bytes')


def one_page(fields, fonts):
    """Catalog, pages, page (objects 1 to 3); the fields (each its own widget) from 10 on, the
    form's fonts from 5 on."""
    numbers = [10 + i for i in range(len(fields))]
    references = b' '.join(b'%d 0 R' % n for n in numbers)
    resources = b''.join(b'/%s %d 0 R' % (name, 5 + i) for i, (name, _) in enumerate(fonts))
    objects = {
        1: b'<</Type/Catalog/Pages 2 0 R/AcroForm 3 0 R>>',
        2: b'<</Type/Pages/Kids[4 0 R]/Count 1>>',
        3: b'<</Fields[%s]/DR<</Font<<%s>>>>/DA(/Helv 0 Tf 0 g)>>' % (references, resources),
        4: b'<</Type/Page/Parent 2 0 R/MediaBox[0 0 595.28 841.89]/Annots[%s]>>' % references,
    }
    for i, (_, font) in enumerate(fonts):
        objects[5 + i] = font
    for number in range(5 + len(fonts), 10):
        objects[number] = b'null'
    for number, field in zip(numbers, fields):
        objects[number] = b'<<%s/Type/Annot/Subtype/Widget/P 4 0 R>>' % field
    return objects


HELVETICA = b'<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>'

certificate = []
for i, name in enumerate([b'ausstellungsdatum', b'name', b'einsatztag', b'von_uhrzeit', b'bis_uhrzeit',
                          b'einsatzort', b'datum_unterschrift']):
    y = 700 - 40 * i
    kind = b'/FT/Btn/V/Off/AS/Off' if i == 3 else b'/FT/Tx/DA(/Helv 11 Tf 0 g)'
    size = b'[60 %d 75 %d]' % (y, y + 15) if i == 3 else b'[60 %d 360 %d]' % (y, y + 18)
    certificate.append(b'%s/T(%s)/Rect%s' % (kind, name, size))
write('checkbox_certificate_form.pdf', one_page(certificate, [(b'Helv', HELVETICA)]))

widths = b' '.join([b'600'] * (256 - 32))
write('widths_form.pdf', one_page(
    [b'/FT/Tx/T(breit)/DA(/Mono 10 Tf 0 g)/Rect[60 700 160 718]',
     b'/FT/Tx/T(ohne)/DA(/Cour 10 Tf 0 g)/Rect[60 660 160 678]'],
    [(b'Mono', b'<</Type/Font/Subtype/Type1/BaseFont/Courier/FirstChar 32/LastChar 255/Widths[%s]>>' % widths),
     (b'Cour', b'<</Type/Font/Subtype/Type1/BaseFont/Courier>>')]))
