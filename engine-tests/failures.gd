extends RefCounted
## Calls that fail: an identifier out of range, a wrong number of arguments, an argument of the
## wrong type, a call from another thread. Each prints its error and answers nothing: a dynamic
## call abandons the function that made it, callv answers null, a typed call goes on with the
## empty value of its type. The object stays as it was, and usable.

const Check := preload("check.gd")

const PLAYER := 3
const ABANDONED := "Invalid call error code 1337"
const RANGE := "is out of range: the list has "

var t: Check
## Set by a dynamic case once its call came back: it must not.
var _went_on := false


func run(check: Check) -> void:
	t = check
	var game := QuorvelGame.new()
	var division: int = game.armies_info(PLAYER)[0]["ids"][0]
	game.declare_war(PLAYER, PLAYER + 1)
	var date: PackedInt32Array = game.date()
	var countries: int = game.country_count()

	var dynamic := [
		[_province_out_of_range, "province_info: identifier 100000 " + RANGE + "1248 entries"],
		[_country_out_of_range, "country_info: identifier 65535 " + RANGE],
		[_center_out_of_range, "province_center: identifier 4294967295 " + RANGE],
		[_move_off_the_map, "move_divisions: identifier 100000 " + RANGE],
		[_too_many, "date: takes 0 arguments, not 1"],
		[_too_few, "advance: takes 4 arguments, not 1"],
		[_string_for_int, "province_info: argument 1 (id) is String, which does not convert"
				+ " to int"],
		[_int_for_array, "template_preview: argument 1 (battalions) is int, which does not"
				+ " convert to PackedInt32Array"],
		[_dictionary_for_array, "load_content: argument 1 (packs) is Dictionary, which does"
				+ " not convert to Array"],
	]
	for entry: Array in dynamic:
		var provoke: Callable = entry[0]
		var what := provoke.get_method()
		_went_on = false
		provoke.call(game, division)
		t.that(not _went_on, what + ": the failed dynamic call came back")
		t.printed(["QuorvelGame." + entry[1], ABANDONED], what)
		_still_usable(game, date, countries, what)

	var answer: Variant = game.callv("province_info", [100000])
	t.equal(answer, null, "callv of a failed call")
	t.printed(["QuorvelGame.province_info: identifier 100000 " + RANGE,
			"Error calling method from 'callv'"], "callv")

	# Typed calls, as the lambdas make them on the typed variable they capture.
	var typed := [
		[func() -> Variant: return game.province_info(100000), {}, "province_info"],
		[func() -> Variant: return game.state_info(-1), {}, "state_info"],
		[func() -> Variant: return game.country_info(65535), {}, "country_info"],
		[func() -> Variant: return game.economy_info(-1), {}, "economy_info"],
		[func() -> Variant: return game.army_info(-1), {}, "army_info"],
		[func() -> Variant: return game.province_center(-1), Vector2(), "province_center"],
		[func() -> Variant: return game.move_divisions(PLAYER, PackedInt64Array([division]),
				-1), {}, "move_divisions"],
	]
	for entry: Array in typed:
		var provoke: Callable = entry[0]
		var what: String = "typed " + entry[2]
		t.equal(provoke.call(), entry[1], what + " answered")
		t.printed(["QuorvelGame.%s: identifier " % entry[2]], what)
		_still_usable(game, date, countries, what)

	# A call from another thread is refused, whatever it is.
	var thread := Thread.new()
	thread.start(func() -> Variant: return game.date())
	t.equal(thread.wait_to_finish(), PackedInt32Array(), "date from another thread")
	t.printed(["QuorvelGame.date: called from a thread other than the engine's main thread"],
			"a call from another thread")

	# The order given before the failures is still pending, and time goes on.
	var report: Dictionary = game.advance(1.0, false, 2, PLAYER)
	t.equal(report["rejected"], PackedStringArray(), "orders after the failures")
	t.that(game.at_war(PLAYER, PLAYER + 1), "the order given before the failures was lost")
	t.equal(game.date(), PackedInt32Array([1936, 1, 2, 0]), "a day after the failures")
	game.free()


## No failure changed the game's date or countries, and typed reads still answer.
func _still_usable(game: QuorvelGame, date: PackedInt32Array, countries: int, what: String) -> void:
	t.equal(game.date(), date, what + ": date afterwards")
	t.equal(game.country_count(), countries, what + ": country_count afterwards")


func _province_out_of_range(game: Variant, _division: int) -> void:
	game.province_info(100000)
	_went_on = true


func _country_out_of_range(game: Variant, _division: int) -> void:
	game.country_info(-1)
	_went_on = true


func _center_out_of_range(game: Variant, _division: int) -> void:
	game.province_center(-1)
	_went_on = true


func _move_off_the_map(game: Variant, division: int) -> void:
	game.move_divisions(PLAYER, PackedInt64Array([division]), 100000)
	_went_on = true


func _too_many(game: Variant, _division: int) -> void:
	game.date(1)
	_went_on = true


func _too_few(game: Variant, _division: int) -> void:
	game.advance(1.0)
	_went_on = true


func _string_for_int(game: Variant, _division: int) -> void:
	game.province_info("seven")
	_went_on = true


func _int_for_array(game: Variant, _division: int) -> void:
	game.template_preview(7)
	_went_on = true


func _dictionary_for_array(game: Variant, _division: int) -> void:
	game.load_content({}, 1936)
	_went_on = true
