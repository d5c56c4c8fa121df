"""JSON output for the generated assets: indented objects, with lists of plain values and small
records kept on one line while they fit, so the files stay short and read well in a diff."""
import json


WIDTH = 110


def _inline(value):
    if isinstance(value, list):
        flat = all(not isinstance(v, (list, dict)) for v in value)
    elif isinstance(value, dict):
        flat = all(not isinstance(v, (list, dict)) or _inline(v) for v in value.values())
    else:
        return True
    return flat and len(json.dumps(value, separators=(", ", ": "))) <= WIDTH


def dumps(value, indent=0):
    pad = "  " * indent
    if _inline(value) and not (isinstance(value, dict) and indent == 0):
        return json.dumps(value, separators=(", ", ": "))
    if isinstance(value, list):
        items = [pad + "  " + dumps(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    items = [pad + "  " + json.dumps(k) + ": " + dumps(v, indent + 1) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + pad + "}"
