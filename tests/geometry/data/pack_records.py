# The record builders that the question-pack generators of the geometry topics share: an
# input, an output and a procedure record, their keys in the asset's sorted order.
def inp(symbol, meaning, type_="number", min_length=None, max_length=None, required=True, kind="number",
        choices=(), lo=None, hi=None):
    """lo and hi: the least and greatest value of an integer input."""
    d = {"choices": list(choices), "kind": kind}
    if hi is not None: d["max"] = hi
    if max_length is not None: d["max_length"] = max_length
    d["meaning"] = meaning
    if lo is not None: d["min"] = lo
    if min_length is not None: d["min_length"] = min_length
    d["required"] = required
    d["symbol"] = symbol
    d["type"] = type_
    return d

def out(symbol, meaning, kind="number"):
    return {"expr": None, "kind": kind, "meaning": meaning, "symbol": symbol}

def proc(key, name, topic, inputs, outputs, primary, method, assumptions, questions, templates, example):
    return {"assumptions": assumptions, "conditions": [], "equations": [], "inputs": inputs, "key": key,
            "keywords": [], "method": method, "name": name, "native": True, "outputs": outputs,
            "primary": primary, "questions": questions, "structured_example": example,
            "templates": templates, "topic": topic}
