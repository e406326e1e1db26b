extends RefCounted
## Content packs as load_content takes them: one Dictionary per pack, file name to text.

const BASE := "res://addons/quorvel/packs/base"
const MOD := "res://mods/my_mod"
const BROKEN := "res://tests/packs/broken"


static func read(folder: String) -> Dictionary:
	var files := {}
	for file in DirAccess.get_files_at(folder):
		if file.ends_with(".toml"):
			files[file] = FileAccess.get_file_as_string(folder.path_join(file))
	return files
