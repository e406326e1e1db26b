extends RefCounted
## Objects of the class: made in either way, each with a game of its own, freed alone or with
## their parent.

const Check := preload("check.gd")

const PLAYER := 3
const OTHER := 4


func run(t: Check) -> void:
	var a := QuorvelGame.new()
	var b := ClassDB.instantiate("QuorvelGame") as QuorvelGame
	if not t.that(b != null, "ClassDB.instantiate(\"QuorvelGame\") made no object"):
		a.free()
		return
	t.equal(a.get_class(), "QuorvelGame", "class of a new object")
	t.that(a is Node, "a QuorvelGame is no Node")
	t.equal(ClassDB.get_parent_class("QuorvelGame"), &"Node", "parent class")
	t.equal(ClassDB.class_get_method_list("QuorvelGame", true).size(), 46, "methods registered")
	t.equal(a.date(), PackedInt32Array([1936, 1, 1, 0]), "date of a new object")
	t.equal(a.province_center(0), b.province_center(0), "two new objects start alike")

	# An order to one reaches only that one.
	a.declare_war(PLAYER, OTHER)
	a.advance(0.0, true, 0, PLAYER)
	b.advance(0.0, true, 0, PLAYER)
	t.that(a.at_war(PLAYER, OTHER), "the war declared on one object did not start")
	t.that(not b.at_war(PLAYER, OTHER), "a war declared on one object started on the other")
	var first_center := b.province_center(0)
	a.new_game(42)
	t.equal(b.province_center(0), first_center, "a new game on one object moved the other's map")
	t.that(a.province_center(0) != first_center, "new_game(42) made the same map as seed 1936")
	t.equal(a.date(), PackedInt32Array([1936, 1, 1, 0]), "date after new_game")

	# Freed alone, the other goes on.
	a.free()
	t.that(not is_instance_valid(a), "a freed object is still valid")
	b.advance(1.0, false, 2, -1)
	t.equal(b.date(), PackedInt32Array([1936, 1, 2, 0]), "the other object after one was freed")

	# Freed with the node it belongs to.
	var parent := Node.new()
	parent.add_child(b)
	t.equal(b.get_parent(), parent, "parent of an object added as a child")
	parent.free()
	t.that(not is_instance_valid(b), "an object outlived its freed parent")

	# Many at once, freed in another order than made.
	var many: Array[QuorvelGame] = []
	for i in 4:
		many.append(QuorvelGame.new())
	many[2].new_game(7)
	t.equal(many[3].province_center(0), first_center, "a new game on one object of four")
	for i: int in [2, 0, 3, 1]:
		many[i].free()

