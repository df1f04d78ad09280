#!/usr/bin/python3
"""Writes one window of N push buttons in the form of each toolkit the comparison measures:
form.json (Vesk's text form of a resource file), form.ui (Qt Designer's form, for uic) and
form.fl (FLTK's fluid form). The buttons are the same in all three: 80 x 24 pixels, in rows
of 8, each labelled B0, B1, ..., in a window of 800 x 600.

    peer_forms.py N FOLDER
"""
import json
import sys

COLUMNS = 8
WIDTH, HEIGHT = 80, 24  # pixels; a Vesk cell is 8 pixels wide and a row 24 high here


def vesk_form(count):
    buttons = [{"class": "UIW_BUTTON", "objectName": f"B{i}",
                "region": [(i % COLUMNS) * 10, i // COLUMNS, (i % COLUMNS) * 10 + 9, i // COLUMNS],
                "buttonFlags": ["BF_NO_TOGGLE"], "text": f"B{i}"}
               for i in range(count)]
    window = {"objectName": "FORM", "region": [0, 0, 99, 24],
              "objects": [{"class": "UIW_BORDER"}, {"class": "UIW_TITLE", "text": "Form"}]
              + buttons}
    return {"format": "vesk-resource-file", "version": 1,
            "entries": [{"path": "~UIW_WINDOW", "directory": True},
                        {"path": "~UIW_WINDOW~FORM", "objectID": 1007,
                         "window": {"window": window}}]}


def qt_form(count):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<ui version="4.0">',
             ' <class>Form</class>', ' <widget class="QWidget" name="Form">',
             '  <property name="geometry"><rect><x>0</x><y>0</y>'
             '<width>800</width><height>600</height></rect></property>',
             '  <property name="windowTitle"><string>Form</string></property>']
    for i in range(count):
        x, y = (i % COLUMNS) * (WIDTH + 2), (i // COLUMNS) * HEIGHT
        lines += [f'  <widget class="QPushButton" name="b{i}">',
                  f'   <property name="geometry"><rect><x>{x}</x><y>{y}</y>'
                  f'<width>{WIDTH}</width><height>{HEIGHT}</height></rect></property>',
                  f'   <property name="text"><string>B{i}</string></property>', '  </widget>']
    lines += [' </widget>', ' <resources/>', ' <connections/>', '</ui>', '']
    return "\n".join(lines)


def fltk_form(count):
    lines = ['# data file for the Fltk User Interface Designer (fluid)', 'version 1.0308',
             'header_name {.h}', 'code_name {.cxx}', 'Function {make_window()} {open} {',
             '  Fl_Window {} {open xywh {0 0 800 600} type Double visible} {']
    for i in range(count):
        x, y = (i % COLUMNS) * (WIDTH + 2), (i // COLUMNS) * HEIGHT
        lines.append(f'    Fl_Button {{}} {{label B{i} xywh {{{x} {y} {WIDTH} {HEIGHT}}}}}')
    lines += ['  }', '}', '']
    return "\n".join(lines)


def main():
    count, folder = int(sys.argv[1]), sys.argv[2]
    with open(f"{folder}/form.json", "w") as out:
        json.dump(vesk_form(count), out, indent=1)
    with open(f"{folder}/form.ui", "w") as out:
        out.write(qt_form(count))
    with open(f"{folder}/form.fl", "w") as out:
        out.write(fltk_form(count))


if __name__ == "__main__":
    main()
