extends RefCounted
## The checks of one group: what failed, and the errors that its provoked failures printed.

const Capture := preload("capture.gd")

var failures: PackedStringArray = []
## Every error text that a check expected and saw, for the runner, which finds them in the
## engine's output and must find nothing else.
var provoked: PackedStringArray = []
var _capture: Capture


func _init(capture: Capture) -> void:
	_capture = capture


func fail(what: String) -> void:
	failures.append(what)


func that(ok: bool, what: String) -> bool:
	if not ok:
		fail(what)
	return ok


## Equal in type and value; a float is not an int, a PackedInt64Array is not an Array.
func equal(got: Variant, want: Variant, what: String) -> bool:
	if typeof(got) == typeof(want) and got == want:
		return true
	fail("%s: got %s (%s), want %s (%s)" % [what, _show(got), type_string(typeof(got)),
			_show(want), type_string(typeof(want))])
	return false


func is_type(value: Variant, type: Variant.Type, what: String) -> bool:
	if typeof(value) == type:
		return true
	fail("%s: got %s, want %s" % [what, type_string(typeof(value)), type_string(type)])
	return false


## A Dictionary holding exactly these keys, in this order.
func has_keys(value: Variant, keys: Array, what: String) -> bool:
	if not is_type(value, TYPE_DICTIONARY, what):
		return false
	return equal((value as Dictionary).keys(), keys, what + " keys")


func is_image(value: Variant, format: Image.Format, size: Vector2i, what: String) -> bool:
	if not (value is Image):
		fail("%s: got %s, want an Image" % [what, _show(value)])
		return false
	var image := value as Image
	return (equal(image.get_class(), "Image", what + " class")
			and equal(image.get_format(), format, what + " format")
			and equal(image.get_size(), size, what + " size")
			and equal(image.has_mipmaps(), false, what + " mipmaps"))


## The first entry in which two lists differ, as a failure.
func same_rows(got: Array, want: Array, what: String) -> void:
	for i: int in maxi(got.size(), want.size()):
		var a: Variant = got[i] if i < got.size() else null
		var b: Variant = want[i] if i < want.size() else null
		if not same(a, b):
			fail("%s, entry %d (of %d, want %d): got %s, want %s" % [what, i, got.size(),
					want.size(), var_to_str(a), var_to_str(b)])
			return


## Equal in type and value, element by element; images by their format, size and bytes.
static func same(a: Variant, b: Variant) -> bool:
	if a is Image and b is Image:
		var x := a as Image
		var y := b as Image
		return (x.get_format() == y.get_format() and x.get_size() == y.get_size()
				and x.get_data() == y.get_data())
	if a is Array and b is Array:
		if a.size() != b.size():
			return false
		for i: int in a.size():
			if not same(a[i], b[i]):
				return false
		return true
	return typeof(a) == typeof(b) and a == b


## No error was printed since the last look.
func no_errors(what: String) -> void:
	for text in _capture.take():
		fail("%s: unexpected error: %s" % [what, text])


## The errors printed since the last look are exactly one for each pattern, in order; each
## pattern is a text that the error must contain.
func printed(patterns: Array, what: String) -> void:
	var texts: PackedStringArray = _capture.take()
	var count := maxi(texts.size(), patterns.size())
	for i in count:
		if i >= texts.size():
			fail("%s: no error printed containing \"%s\"" % [what, patterns[i]])
		elif i >= patterns.size() or not texts[i].contains(patterns[i]):
			fail("%s: unexpected error: %s" % [what, texts[i]])
		else:
			provoked.append(texts[i])


func _show(value: Variant) -> String:
	var text := str(value) if typeof(value) == TYPE_OBJECT else var_to_str(value).replace("\n", " ")
	return text if text.length() <= 300 else text.left(300) + "…"
