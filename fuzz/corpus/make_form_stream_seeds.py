#!/usr/bin/env python3
"""Writes the seed files of fuzz_form_stream: small valid streams (docs/form-stream.md) over
the model tests' classes TForm1, TBox and TWidget, using every record and value tag. Run from
anywhere; the files land next to this script, in form_stream/."""
import os
import struct

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "form_stream")


def ident(s):
    return bytes([len(s)]) + s.encode()


def string(s):
    b = s.encode("utf-8")
    return struct.pack("<I", len(b)) + b


def bmp(w, h, colour):
    pixels = bytes(colour) + b"\0"
    body = pixels * (w * h)
    return (b"BM" + struct.pack("<IHHI", 54 + len(body), 0, 0, 54)
            + struct.pack("<IiiHHIIiiII", 40, w, h, 1, 32, 0, len(body), 0, 0, 0, 0) + body)


def prop(name, value):
    return b"P" + ident(name) + value


def integer(v):
    return b"\x03" + struct.pack("<q", v)


def colour(v):
    return b"\x07" + struct.pack("<i", v)


def obj(cls, name, props=b"", extras=b"", children=b""):
    return b"O" + ident(cls) + ident(name) + props + extras + children + b"E"


def values(name, payload):
    return b"X" + ident(name) + b"\x0e" + struct.pack("<I", len(payload)) + payload


def binary(name, payload):
    return b"X" + ident(name) + b"\x0f" + struct.pack("<I", len(payload)) + payload


def font(name, height, col, style, pitch, charset):
    return b"\x0a" + string(name) + struct.pack("<iiBBB", height, col, style, pitch, charset)


def widget(name, buddy):
    props = (prop("Flag", b"\x02") + prop("Left", integer(8)) + prop("Size", integer(3))
             + prop("Atten", b"\x04" + struct.pack("<d", 0.5)) + prop("Bevel", b"\x05" + ident("bvRaised"))
             + prop("Icons", b"\x06\x02" + ident("biA") + ident("biC")) + prop("Face", colour(49408))
             + prop("Hint", b"\x08" + string("Größe"))
             + prop("Lines", b"\x09" + struct.pack("<I", 2) + string("a") + string("b"))
             + prop("Font", font("Wingdings", -11, -2147483640, 5, 1, 2))
             + prop("Glyph", b"\x0b" + struct.pack("<I", len(bmp(2, 1, (1, 2, 3)))) + bmp(2, 1, (1, 2, 3)))
             + prop("Buddy", b"\x0d" + ident(buddy)) + prop("OnClick", b"\x0c" + ident("OKClick"))
             + prop("OnKey", b"\x0c" + ident("KeyTyped")))
    image = bmp(3, 3, (9, 8, 7))
    extras = (values("Valid", b"\x02") + binary("Image", image)
              + values("Extra", integer(8003) + b"\x08" + string("x!")))
    return obj("TWidget", name, props, extras)


def main():
    os.makedirs(HERE, exist_ok=True)
    head = b"KFRM\x01"
    seeds = {
        "empty_root.kfrm": head + obj("TForm1", "F"),
        "box_properties.kfrm": head + obj(
            "TForm1", "Form1",
            prop("Width", integer(137)) + prop("Caption", b"\x08" + string("Kalvoro"))
            + prop("Color", colour(-2147483633)) + prop("OnCreate", b"\x0c" + ident("OKClick"))),
        "nested.kfrm": head + obj(
            "TForm1", "F", children=obj("TBox", "A", children=obj("TBox", "B", children=obj("TBox", "C")))
            + obj("TBox", "D")),
        "widgets.kfrm": head + obj(
            "TForm1", "F", children=obj("TBox", "Panel", prop("Color", colour(0xFFFF)),
                                        children=widget("OK", "Cancel")) + widget("Cancel", "OK")),
    }
    for name, data in seeds.items():
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
