@tool
extends EditorPlugin
## Once the editor has run a few frames, reloads the library while an object of its class exists,
## checks that the class and its methods are there again and the object with them, and writes
## "passed: reload" or what failed to res://.godot/reload-check.txt.

const LIBRARY := "res://addons/quorvel/quorvel.gdextension"
const CLASS := &"QuorvelGame"
const METHODS := 46
const VERDICT := "res://.godot/reload-check.txt"

var _failures: PackedStringArray = []


func _enter_tree() -> void:
	for _frame: int in 10:
		await get_tree().process_frame
	_class_is_there("before the reload")
	var object := ClassDB.instantiate(CLASS) as Node
	_that(object != null, "no object of the class could be made")
	var status := GDExtensionManager.reload_extension(LIBRARY)
	_that(status == GDExtensionManager.LOAD_STATUS_OK, "reload_extension answered %d" % status)
	_class_is_there("after the reload")
	if object != null:
		_that(is_instance_valid(object) and object.get_class() == CLASS,
				"the object made before the reload did not outlive it")
		object.free()
	var again := ClassDB.instantiate(CLASS) as Node
	_that(again != null, "no object of the class could be made after the reload")
	if again != null:
		again.free()
	for _frame: int in 10:
		await get_tree().process_frame
	_class_is_there("frames after the reload")
	var file := FileAccess.open(VERDICT, FileAccess.WRITE)
	file.store_string("passed: reload\n" if _failures.is_empty()
			else "FAILED: reload\n  " + "\n  ".join(_failures) + "\n")
	file.close()


func _class_is_there(when: String) -> void:
	_that(GDExtensionManager.is_extension_loaded(LIBRARY), "the library is not loaded " + when)
	_that(ClassDB.class_exists(CLASS), "the class is missing " + when)
	var methods := ClassDB.class_get_method_list(CLASS, true).size()
	_that(methods == METHODS, "the class has %d methods %s" % [methods, when])


func _that(ok: bool, what: String) -> void:
	if not ok:
		_failures.append(what)
