extends RefCounted
## All 46 methods, in both call forms. One game is driven through statically typed variables (the
## typed form), a second, equal one through an untyped variable and callv (the dynamic form).
## Every answer has the documented type, the reads of the two give the same answers, the same
## orders given in the two forms make the same game, and the values show each call did its work.
## The reads whose answers follow from where divisions stand, who holds the land and what a state
## has room for are checked again on a saved game at war, where they differ from a new game's.

const Check := preload("check.gd")
const Packs := preload("packs.gd")

const PLAYER := 3
const OTHER := 4
const NO_SUCH_DIVISION := 1 << 30
## Of the default game.
const PROVINCES := 1248
## A saved game at war, which the runner puts here.
const SAVED := "res://tests/data/saved.json"
## What can_build answers in the saved game: country, state, kind, answer. State 45 of country 12
## has its infrastructure at the maximum and free factory slots, state 71 of country 1 the
## reverse; country 0 holds state 6 and owns state 16, which another country occupies. The kinds
## are the civilian factory, the military factory and infrastructure, and no kind beyond them.
const BUILDS := [
	[12, 45, 0, ""],
	[12, 45, 1, ""],
	[12, 45, 2, "infrastructure already at maximum"],
	[1, 71, 0, "no free factory slots"],
	[1, 71, 1, "no free factory slots"],
	[1, 71, 2, ""],
	[0, 6, -1, ""],
	[0, 6, 3, "no such construction"],
	[0, 16, 2, "state is occupied"],
]

var t: Check
## The reads asked of the typed game since the last comparison: [method, arguments, answer].
var _asked: Array = []
var _scratch: String


func run(check: Check) -> void:
	t = check
	_scratch = ProjectSettings.globalize_path("res://scratch/methods")
	DirAccess.make_dir_recursive_absolute(_scratch)
	var typed := QuorvelGame.new()
	var dynamic: Variant = QuorvelGame.new()
	var place := Place.new(typed)
	_read(typed, place)
	_compare(dynamic, "of a new game")
	_order(typed, place)
	_order_dynamically(dynamic, place)
	_read(typed, place)
	_compare(dynamic, "after the orders")
	_same_games(typed, dynamic, "after the orders")
	_time(typed, dynamic)
	_demo_war(typed, dynamic)
	_games(typed, dynamic)
	typed.free()
	(dynamic as Object).free()
	_at_war()


## Where the orders go: the player's first province and its state, a land province of another
## country and its state, a division of the player's first army and a commander without an army.
## Typed, so that calls taking them keep the typed form.
class Place:
	var home := -1
	var home_state := -1
	var foreign := -1
	var foreign_state := -1
	var division := -1
	var commander := -1

	func _init(game: QuorvelGame) -> void:
		var province := 0
		while home < 0 or foreign < 0:
			var info: Dictionary = game.province_info(province)
			if info["land"] and info["owner"] == PLAYER and home < 0:
				home = province
				home_state = info["state"]
			elif info["land"] and info["owner"] == OTHER and foreign < 0:
				foreign = province
				foreign_state = info["state"]
			province += 1
		var armies: Array = game.armies_info(PLAYER)
		division = armies[0]["ids"][0]
		for entry: Dictionary in game.commanders_info(PLAYER):
			if entry["army"] == -1:
				commander = entry["id"]


## The typed form of every read but save_game, with the types and values it must give.
func _read(game: QuorvelGame, place: Place) -> void:
	var content: Dictionary = _ask("content_info", [], game.content_info())
	if t.has_keys(content, ["packs", "resources", "equipment", "battalions", "constructions",
			"eras", "max_battalions", "training_days"], "content_info"):
		t.equal(content["packs"], [{"id": "base", "name": "Quorvel", "version": "0.1.0"}],
				"content_info packs")
		t.equal(content["max_battalions"], 20, "content_info max_battalions")
		var era: Dictionary = content["eras"][0]
		t.is_type(era["colors"].values()[0], TYPE_COLOR, "an era's colour")

	var size: Vector2i = _ask("map_size", [], game.map_size())
	t.equal(size, Vector2i(1600, 800), "map_size")
	var provinces: Image = _ask("province_map_image", [], game.province_map_image())
	var elevation: Image = _ask("elevation_image", [], game.elevation_image())
	var images: Array = _ask("info_images", [0, place.home, PLAYER],
			game.info_images(0, place.home, PLAYER))
	var supply: Array = _ask("info_images", [5, -1, PLAYER], game.info_images(5, -1, PLAYER))
	var center: Vector2 = _ask("province_center", [place.home],
			game.province_center(place.home))
	t.that(Rect2(Vector2.ZERO, Vector2(size)).has_point(center), "province_center off the map")
	var x := int(center.x)
	var y := int(center.y)
	var here: int = _ask("province_at", [x, y], game.province_at(x, y))
	t.equal(game.province_at(-1, 0), -1, "province_at off the map")
	t.equal(game.province_at(size.x, 0), -1, "province_at beyond the width")
	if t.is_image(provinces, Image.FORMAT_RF, size, "province_map_image"):
		t.equal(int(provinces.get_pixel(x, y).r), here, "province_map_image against province_at")
	var land: bool = game.province_info(here)["land"]
	if t.is_image(elevation, Image.FORMAT_L8, size, "elevation_image"):
		t.equal(elevation.get_data()[y * size.x + x] >= 128, land, "elevation_image of land")
	if t.equal(images.size(), 2, "info_images elements"):
		var rows := ceili(PROVINCES / 1024.0)
		t.is_image(images[0], Image.FORMAT_RGBA8, Vector2i(1024, rows), "info_images colours")
		if t.is_image(images[1], Image.FORMAT_RGBAF, Vector2i(1024, rows), "info_images data"):
			var id := place.home
			var pixel: Color = (images[1] as Image).get_pixel(id % 1024, floori(id / 1024.0))
			var info: Dictionary = game.province_info(id)
			t.equal(int(pixel.r) - 1, info["owner"], "info_images owner")
			t.equal(int(pixel.g) - 1, info["state"], "info_images state")
			t.equal(int(pixel.b) & 3, 3, "info_images flags of the selected land province")
	_supply_mode(game, PLAYER, supply, game.info_images(5, -1, -1))

	var labels: Array = _ask("country_labels", [], game.country_labels())
	if t.that(not labels.is_empty(), "country_labels is empty"):
		t.has_keys(labels[0], ["text", "origin", "angle", "curve", "u_from", "u_to",
				"font_size"], "a country label")
		t.is_type(labels[0]["curve"], TYPE_VECTOR3, "a label's curve")
	var capitals: Array = _ask("capitals", [], game.capitals())
	if t.that(not capitals.is_empty(), "capitals is empty"):
		var capital: Dictionary = capitals[0]
		var owner: Dictionary = game.country_info(capital["owner"] as int)
		t.equal(capital["pos"], game.province_center(owner["capital"] as int), "a capital's place")

	var date: PackedInt32Array = _ask("date", [], game.date())
	t.is_type(date, TYPE_PACKED_INT32_ARRAY, "date")
	var countries: int = _ask("country_count", [], game.country_count())
	t.that(countries > PLAYER, "country_count %d" % countries)
	var province: Dictionary = _ask("province_info", [place.home],
			game.province_info(place.home))
	if t.has_keys(province, ["name", "land", "terrain", "area", "population", "coastal",
			"neighbors", "owner", "controller", "supply", "state"], "province_info"):
		t.equal(province["owner"], PLAYER, "province_info owner")
		t.equal(province["state"], place.home_state, "province_info state")
	var state: Dictionary = _ask("state_info", [place.home_state],
			game.state_info(place.home_state))
	if t.has_keys(state, ["name", "provinces", "infrastructure", "max_infrastructure",
			"civilian", "military", "slots", "income", "owner"], "state_info"):
		t.equal(state["owner"], PLAYER, "state_info owner")
		t.is_type(state["income"], TYPE_PACKED_INT64_ARRAY, "state_info income")
	var country: Dictionary = _ask("country_info", [PLAYER], game.country_info(PLAYER))
	if t.has_keys(country, ["name", "tag", "color", "capital", "capital_name", "alive",
			"provinces", "population", "enemies"], "country_info"):
		t.is_type(country["color"], TYPE_COLOR, "country_info color")
		t.is_type(country["enemies"], TYPE_PACKED_INT32_ARRAY, "country_info enemies")
		t.equal(game.province_info(country["capital"] as int)["name"], country["capital_name"],
				"country_info capital_name")
	var war: bool = _ask("at_war", [PLAYER, OTHER], game.at_war(PLAYER, OTHER))
	t.equal(war, OTHER in country["enemies"], "at_war against enemies")
	t.equal(game.at_war(PLAYER, PLAYER), false, "at_war with itself")
	var economy: Dictionary = _ask("economy_info", [PLAYER], game.economy_info(PLAYER))
	if t.has_keys(economy, ["civilian", "military", "consumer_goods", "building", "assigned",
			"income", "demand", "stockpile", "lines", "construction"], "economy_info"):
		t.equal(economy["lines"].size(), content["equipment"].size(), "economy_info lines")
		t.is_type(economy["stockpile"], TYPE_PACKED_INT64_ARRAY, "economy_info stockpile")
	var refusal: String = _ask("can_build", [PLAYER, place.foreign_state, 0],
			game.can_build(PLAYER, place.foreign_state, 0))
	t.equal(refusal, "state is not owned by this country", "can_build in a foreign state")
	# The orders below queue both kinds there, and both are accepted.
	for kind: int in [0, 1]:
		var answer: String = _ask("can_build", [PLAYER, place.home_state, kind],
				game.can_build(PLAYER, place.home_state, kind))
		t.equal(answer, "", "can_build of kind %d in the player's own state" % kind)

	var army: Dictionary = _ask("army_info", [PLAYER], game.army_info(PLAYER))
	if t.has_keys(army, ["manpower", "ready", "templates", "training"], "army_info"):
		t.has_keys(army["templates"][0], ["name", "battalions", "manpower", "equipment",
				"speed_kmh", "manpower_ok", "affordable"], "a template")
		t.is_type(army["templates"][0]["battalions"], TYPE_PACKED_INT32_ARRAY,
				"a template's battalions")
	var preview: Dictionary = _ask("template_preview", [PackedInt32Array([6, 1])],
			game.template_preview(PackedInt32Array([6, 1])))
	t.equal(preview, {"manpower": 6500, "equipment": PackedInt64Array([620, 12, 0, 0]),
			"speed_kmh": 4}, "template_preview([6, 1])")
	var stacks: Array = _ask("unit_stacks", [false], game.unit_stacks(false))
	var by_state: Array = _ask("unit_stacks", [true], game.unit_stacks(true))
	if t.that(not stacks.is_empty(), "unit_stacks is empty"):
		t.has_keys(stacks[0], ["owner", "province", "ids", "pos", "moving", "path",
				"organization", "strength", "supply", "kind"], "a unit stack")
		t.is_type(stacks[0]["path"], TYPE_PACKED_VECTOR2_ARRAY, "a stack's path")
		_stacks_by_state(game, stacks, by_state)
	var markers: PackedVector2Array = _ask("battle_markers", [], game.battle_markers())
	t.is_type(markers, TYPE_PACKED_VECTOR2_ARRAY, "battle_markers")

	var division: Dictionary = _ask("division_info", [place.division],
			game.division_info(place.division))
	t.has_keys(division, ["number", "template", "battalions", "strength", "organization",
			"supply", "army", "location", "fighting", "target", "eta_hours"], "division_info")
	t.equal(game.division_info(NO_SUCH_DIVISION), {}, "division_info of no division")
	var exists: bool = _ask("division_exists", [place.division],
			game.division_exists(place.division))
	t.that(exists, "division_exists of a division")
	t.equal(game.division_exists(NO_SUCH_DIVISION), false, "division_exists of no division")
	var armies: Array = _ask("armies_info", [PLAYER], game.armies_info(PLAYER))
	if t.that(not armies.is_empty(), "armies_info is empty"):
		t.has_keys(armies[0], ["id", "number", "commander", "ids", "organization", "strength",
				"supply"], "an army")
	t.equal(game.armies_info(-1), [], "armies_info of no country")
	var commanders: Array = _ask("commanders_info", [PLAYER], game.commanders_info(PLAYER))
	if t.that(not commanders.is_empty(), "commanders_info is empty"):
		t.has_keys(commanders[0], ["id", "name", "aggression", "skills", "experience", "army"],
				"a commander")
	var unassigned: PackedInt64Array = _ask("unassigned_divisions", [PLAYER],
			game.unassigned_divisions(PLAYER))
	t.is_type(unassigned, TYPE_PACKED_INT64_ARRAY, "unassigned_divisions")


## The supply mode that `player` sees, `mine`, against the one without a player, `everyone`:
## without a player all land that a country controls is coloured by its supply, green for full
## supply and for nothing else; the player sees the same colour on the land it controls, whoever
## owns it, and the unseen colour on all other land. Sea is the sea's colour in both.
func _supply_mode(game: QuorvelGame, player: int, mine: Array, everyone: Array) -> void:
	var what := "info_images(5) of country %d" % player
	if not t.equal([mine.size(), everyone.size()], [2, 2], what + ": elements"):
		return
	var unseen := Color8(95, 95, 90)
	var sea := Color8(36, 62, 105)
	var full := Color8(80, 170, 80)
	var colours := everyone[0] as Image
	var seen := mine[0] as Image
	# The provinces coloured otherwise, without a player and as the player sees them.
	var wrong := []
	var wrong_seen := []
	for id: int in _province_count(colours):
		var info: Dictionary = game.province_info(id)
		var held: bool = info["land"] and info["controller"] != -1
		var colour := colours.get_pixelv(_pixel_of(id))
		if held:
			if colour == unseen or colour == sea or (colour == full) != (info["supply"] == 1000):
				wrong.append(id)
		elif colour != (unseen if info["land"] else sea):
			wrong.append(id)
		var shown := colour if not held or info["controller"] == player else unseen
		if seen.get_pixelv(_pixel_of(id)) != shown:
			wrong_seen.append(id)
	t.equal(wrong, [], "info_images(5) without a player: provinces coloured otherwise")
	t.equal(wrong_seen, [], what + ": provinces coloured otherwise")


## The number of provinces that the per-province image `image` holds: the pixels past the last one
## are zero.
func _province_count(image: Image) -> int:
	var count := image.get_width() * image.get_height()
	while count > 0 and image.get_pixelv(_pixel_of(count - 1)).a == 0:
		count -= 1
	return count


func _pixel_of(id: int) -> Vector2i:
	return Vector2i(id % 1024, floori(id / 1024.0))


## Stacks by state: one for each state and owner, ordered so, then one for each owner of the
## divisions outside any state. Each holds the ready divisions that the stacks by province hold
## there, stands still, is numbered by the province of its first division and is drawn where the
## other stacks of its state are, or without a state at that province. Answers how many of them
## have their first and last divisions in different provinces.
func _stacks_by_state(game: QuorvelGame, by_province: Array, by_state: Array) -> int:
	# Where each ready division stands, as its stack by province and division_info say.
	var location := {}
	var misplaced := []
	for stack: Dictionary in by_province:
		var name: String = game.province_info(stack["province"] as int)["name"]
		for id: int in stack["ids"]:
			location[id] = stack["province"]
			if game.division_info(id)["location"] != name:
				misplaced.append(id)
	t.equal(misplaced, [], "unit_stacks(false): divisions not in the province of their stack")
	# The stacks by state there must be: by state, the provinces without one last, then by owner.
	var outside := 1 << 40
	var members := {}
	for stack: Dictionary in by_province:
		var state: int = game.province_info(stack["province"] as int)["state"]
		var key: int = (outside if state < 0 else state) * 65536 + (stack["owner"] as int)
		if not members.has(key):
			members[key] = []
		(members[key] as Array).append_array(Array(stack["ids"]))
	var keys: Array = members.keys()
	keys.sort()
	var want := []
	for key: int in keys:
		var ids: Array = members[key]
		ids.sort()
		want.append([key % 65536, PackedInt64Array(ids), -(location[ids[0]] as int) - 1])
	var got := []
	var spread := 0
	var state_at := {}
	for stack: Dictionary in by_state:
		var ids: PackedInt64Array = stack["ids"]
		got.append([stack["owner"], ids, stack["province"]])
		var where := "unit_stacks(true) of %s" % [ids]
		t.equal(stack["moving"], false, where + ": moving")
		t.equal(stack["path"], PackedVector2Array(), where + ": path")
		var last := ids[ids.size() - 1]
		if not location.has(ids[0]) or not location.has(last):
			continue
		var first: int = location[ids[0]]
		if location[last] != first:
			spread += 1
		var state: int = game.province_info(first)["state"]
		if state < 0:
			t.equal(stack["pos"], game.province_center(first), where + ": pos outside a state")
		elif state_at.has(state):
			t.equal(stack["pos"], state_at[state], where + ": pos against its state's")
		else:
			state_at[state] = stack["pos"]
	t.same_rows(got, want, "unit_stacks(true) [owner, ids, province]")
	return spread


## Keeps a read of the typed form for the comparison with the dynamic form.
func _ask(method: String, arguments: Array, answer: Variant) -> Variant:
	_asked.append([method, arguments, answer])
	return answer


## The dynamic form of every read kept since the last comparison gives the same type and value.
func _compare(game: Variant, when: String) -> void:
	for asked: Array in _asked:
		var what := "%s%s %s" % [asked[0], asked[1], when]
		var answer: Variant = (game as Object).callv(asked[0], asked[1])
		if t.equal(typeof(answer), typeof(asked[2]), what + ": type of the dynamic form"):
			t.that(Check.same(answer, asked[2]), what + ": the two forms answer differently")
	_asked.clear()


## Every order method in the typed form, and what each did once carried out.
func _order(game: QuorvelGame, place: Place) -> void:
	var before_army: Dictionary = game.army_info(PLAYER)
	var before_armies: Array = game.armies_info(PLAYER)
	game.set_player(PLAYER, -1)
	game.declare_war(PLAYER, OTHER)
	game.annex(place.foreign, PLAYER)
	game.set_production(PLAYER, 0, 1)
	game.queue_construction(PLAYER, place.home_state, 0)
	game.queue_construction(PLAYER, place.home_state, 1)
	game.add_template(PLAYER, "Mountain Brigade", PackedInt32Array([2, 1]))
	game.recruit(PLAYER, 0, place.home)
	game.create_army(PLAYER)
	game.cancel_construction(PLAYER, 99)
	var report: Dictionary = game.advance(0.0, true, 0, PLAYER)
	if t.has_keys(report, ["borders_changed", "new_day", "new_month", "events", "completed",
			"rejected"], "advance"):
		t.equal(report["rejected"], PackedStringArray(["no such construction project"]),
				"advance rejected")
		t.equal(report["events"], [{"kind": "war_declared", "attacker": PLAYER,
				"defender": OTHER}], "advance events")
		t.equal(report["borders_changed"], true, "advance borders_changed after annex")
		t.equal(report["new_day"], false, "advance new_day while paused")
	t.that(game.at_war(PLAYER, OTHER), "declare_war: no war")
	t.equal(game.province_info(place.foreign)["owner"], PLAYER, "annex: owner")
	var economy: Dictionary = game.economy_info(PLAYER)
	t.equal(economy["lines"][0]["factories"], 1, "set_production: factories of line 0")
	t.equal(economy["construction"].size(), 2, "queue_construction: projects")
	var army: Dictionary = game.army_info(PLAYER)
	t.equal(army["templates"].size(), before_army["templates"].size() + 1, "add_template")
	t.equal(army["templates"][-1]["name"], "Mountain Brigade", "add_template: name")
	t.equal(army["templates"][-1]["battalions"], PackedInt32Array([2, 1, 0, 0]),
			"add_template: battalions")
	t.equal(army["training"].size(), before_army["training"].size() + 1, "recruit: training")
	t.that(army["manpower"] < before_army["manpower"], "recruit: manpower not paid")
	var armies: Array = game.armies_info(PLAYER)
	t.equal(armies.size(), before_armies.size() + 1, "create_army: armies")
	var new_army: int = armies[-1]["id"]

	var division: int = place.division
	game.assign_to_army(PLAYER, new_army, PackedInt64Array([division]))
	game.assign_commander(PLAYER, new_army, place.commander)
	game.cancel_construction(PLAYER, 1)
	var sent: Dictionary = game.move_divisions(PLAYER, PackedInt64Array([division]),
			place.home)
	t.equal(sent, {"sent": 1, "unreachable": 0}, "move_divisions")
	report = game.advance(0.0, true, 0, PLAYER)
	t.equal(report["rejected"], PackedStringArray(), "rejected orders of the second round")
	armies = game.armies_info(PLAYER)
	t.equal(armies[-1]["ids"], PackedInt64Array([division]), "assign_to_army: divisions")
	t.equal(armies[-1]["commander"], place.commander, "assign_commander: commander")
	t.equal(game.economy_info(PLAYER)["construction"].size(), 1, "cancel_construction")
	var marching: Dictionary = game.division_info(division)
	t.equal(marching["target"], game.province_info(place.home)["name"],
			"move_divisions: target")
	t.that(marching["eta_hours"] > 0, "move_divisions: no time to go")

	game.stop_divisions(PLAYER, PackedInt64Array([division]))
	game.disband_army(PLAYER, new_army)
	game.set_player(-1, PLAYER)
	report = game.advance(0.0, true, 0, PLAYER)
	t.equal(report["rejected"], PackedStringArray(), "rejected orders of the third round")
	t.equal(game.division_info(division)["target"], "", "stop_divisions: target")
	t.equal(game.armies_info(PLAYER).size(), before_armies.size(), "disband_army: armies")
	t.that(division in game.unassigned_divisions(PLAYER), "disband_army: division kept")


## The same orders in the dynamic form.
func _order_dynamically(game: Variant, place: Place) -> void:
	var division := PackedInt64Array([place.division])
	var first: Array = [
		["set_player", [PLAYER, -1]],
		["declare_war", [PLAYER, OTHER]],
		["annex", [place.foreign, PLAYER]],
		["set_production", [PLAYER, 0, 1]],
		["queue_construction", [PLAYER, place.home_state, 0]],
		["queue_construction", [PLAYER, place.home_state, 1]],
		["add_template", [PLAYER, "Mountain Brigade", PackedInt32Array([2, 1])]],
		["recruit", [PLAYER, 0, place.home]],
		["create_army", [PLAYER]],
		["cancel_construction", [PLAYER, 99]],
	]
	_call_all(game, first)
	var report: Variant = game.advance(0.0, true, 0, PLAYER)
	if t.is_type(report, TYPE_DICTIONARY, "advance, dynamic"):
		t.is_type(report["rejected"], TYPE_PACKED_STRING_ARRAY, "advance rejected, dynamic")
		t.is_type(report["events"], TYPE_ARRAY, "advance events, dynamic")
	var new_army: Variant = game.armies_info(PLAYER)[-1]["id"]
	_call_all(game, [
		["assign_to_army", [PLAYER, new_army, division]],
		["assign_commander", [PLAYER, new_army, place.commander]],
		["cancel_construction", [PLAYER, 1]],
	])
	var sent: Variant = game.callv("move_divisions", [PLAYER, division, place.home])
	t.equal(sent, {"sent": 1, "unreachable": 0}, "move_divisions, dynamic")
	game.advance(0.0, true, 0, PLAYER)
	_call_all(game, [
		["stop_divisions", [PLAYER, division]],
		["disband_army", [PLAYER, new_army]],
		["set_player", [-1, PLAYER]],
	])
	game.advance(0.0, true, 0, PLAYER)


## Calls that answer nothing: each gives null.
func _call_all(game: Variant, calls: Array) -> void:
	for entry: Array in calls:
		var answer: Variant = (game as Object).callv(entry[0], entry[1])
		t.equal(answer, null, "%s%s, dynamic" % entry)


## The saves of the two games are equal byte for byte.
func _same_games(typed: QuorvelGame, dynamic: Variant, when: String) -> void:
	var path := _scratch.path_join("typed.json")
	var other := _scratch.path_join("dynamic.json")
	t.equal(typed.save_game(path), "", "save_game " + when)
	t.equal(dynamic.save_game(other), "", "save_game " + when + ", dynamic")
	var bytes := FileAccess.get_file_as_bytes(path)
	t.that(bytes.size() > 0, "save_game wrote nothing " + when)
	t.that(bytes == FileAccess.get_file_as_bytes(other),
			"the two forms made different games " + when)


func _time(typed: QuorvelGame, dynamic: Variant) -> void:
	var report: Dictionary = typed.advance(1.0, false, 2, -1)
	var dynamic_report: Variant = dynamic.advance(1.0, false, 2, -1)
	t.equal(report["new_day"], true, "advance of a day: new_day")
	t.equal(dynamic_report, report, "advance of a day in the two forms")
	var date: PackedInt32Array = typed.date()
	t.equal(date, PackedInt32Array([1936, 1, 2, 0]), "date after a day")
	t.equal(dynamic.date(), date, "date after a day, dynamic")


func _demo_war(typed: QuorvelGame, dynamic: Variant) -> void:
	var events: Array = typed.demo_war(PLAYER)
	if t.that(not events.is_empty(), "demo_war gave no event"):
		t.has_keys(events[0], ["kind", "attacker", "defender"], "demo_war's first event")
	t.equal(dynamic.demo_war(PLAYER), events, "demo_war in the two forms")
	t.equal(typed.demo_war(-1), [], "demo_war without a player")
	# Twelve days of war end with battles, a point on the map each.
	var markers := typed.battle_markers()
	t.that(not markers.is_empty(), "battle_markers after demo_war is empty")
	var map := Rect2(Vector2.ZERO, Vector2(typed.map_size()))
	t.that(Array(markers).all(func(at: Vector2) -> bool: return map.has_point(at)),
			"battle_markers off the map: %s" % markers)
	t.equal(dynamic.battle_markers(), markers, "battle_markers in the two forms")
	_same_games(typed, dynamic, "after demo_war")


## The methods that replace the game, in the two forms.
func _games(typed: QuorvelGame, dynamic: Variant) -> void:
	var path := _scratch.path_join("typed.json")
	var error: String = typed.save_game(path)
	t.equal(error, "", "save_game")
	typed.new_game(42)
	var center: Vector2 = typed.province_center(0)
	_call_all(dynamic, [["new_game", [42]]])
	t.equal(dynamic.province_center(0), center, "new_game in the two forms")
	t.equal(typed.date(), PackedInt32Array([1936, 1, 1, 0]), "date after new_game")

	error = typed.load_game(path)
	t.equal(error, "", "load_game")
	t.equal(dynamic.load_game(path), "", "load_game, dynamic")
	t.that(typed.province_center(0) != center, "load_game kept the game of new_game")
	_same_games(typed, dynamic, "after load_game")

	var base := Packs.read(Packs.BASE)
	error = typed.load_content([base], 1936)
	t.equal(error, "", "load_content of the base pack")
	t.equal(dynamic.load_content([base], 1936), "", "load_content of the base pack, dynamic")
	t.equal(typed.date(), PackedInt32Array([1936, 1, 1, 0]), "date after load_content")
	_same_games(typed, dynamic, "after load_content")


## The saved game at war: stacks by state that gather divisions from several provinces, the supply
## mode of a country whose land another holds and of that other, and constructions that one kind
## may build where another may not.
func _at_war() -> void:
	var game := QuorvelGame.new()
	if not t.equal(game.load_game(ProjectSettings.globalize_path(SAVED)), "",
			"load_game of the saved game"):
		game.free()
		return
	var spread := _stacks_by_state(game, game.unit_stacks(false), game.unit_stacks(true))
	t.that(spread > 0, "the saved game has no stack by state whose first and last divisions"
			+ " stand in different provinces")

	var everyone: Array = game.info_images(5, -1, -1)
	var occupied := -1
	for id: int in _province_count(everyone[0] as Image):
		var info: Dictionary = game.province_info(id)
		if info["land"] and info["owner"] != -1 and info["controller"] not in [-1, info["owner"]]:
			occupied = id
			break
	if t.that(occupied >= 0, "the saved game has no land held by another than its owner"):
		var info: Dictionary = game.province_info(occupied)
		for player: int in [info["owner"], info["controller"]]:
			_supply_mode(game, player, game.info_images(5, -1, player), everyone)

	for entry: Array in BUILDS:
		t.equal(game.can_build(entry[0] as int, entry[1] as int, entry[2] as int), entry[3],
				"can_build(%d, %d, %d) in the saved game" % entry.slice(0, 3))
	game.free()
